#!/usr/bin/python3
"""What a screen reader finds in the running program, read through AT-SPI.

Usage: screen_reader.py PID

The program (process PID) runs in English under the X display and the session
bus of the environment, with its accessibility bridge on. The script drives it
with real keys (xdotool) through the main window's menus, the Find and the
Replace panel, the question of a search, the sort box and the print view,
switches the interface to German through the Options menu and goes the same
way again. On each form every object a user can reach must have a name and a
role a screen reader can speak, the names must be those of the interface
language, and after each question closes the accessible focus must come back
to the text. Ends the program with Escape. Exit status 0 when all holds.
"""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WAIT_SECONDS = 20

# Roles whose objects only hold others: a screen reader passes them over, so
# they need no name of their own.
STRUCTURAL = {"filler", "scroll bar", "separator", "menu bar", "popup menu"}

# Names the interface gives in both languages alike: the language entries,
# the character-set entries, the web browser's name, the find panel's key
# hints, the sort buttons' arrows, the status row's texts and the window
# titles that are a file name.
SAME_IN_BOTH = {"Deutsch", "English", "DOS -> Windows", "Windows -> DOS", "Internet Explorer",
                "InternetExplorer", "<TAB>", "<ENTER>", "A >>> Z", "Z >>> A", "INS", "OVR"}

# What each language calls some of the controls, as the user sees them:
# (English, German).
WORDS = {
    "menus": (["File", "Edit", "Options", "Help"], ["Datei", "Bearbeiten", "Einstellungen", "Hilfe"]),
    "pane": ("Text editor", "Texteditor"),
    "status": ("Status row", "Statuszeile"),
    "find": ("Find...", "Suche..."),
    "replace panel": ("Find & Replace", "Suchen und Ersetzen"),
    "replace": ("Replace...", "Ersetze..."),
    "question buttons": (["Yes", "No"], ["Ja", "Nein"]),
    "sort": ("Sort lines", "Zeilen sortieren"),
    "sort buttons": (["A >>> Z", "Z >>> A", "Cancel"], ["A >>> Z", "Z >>> A", "Abbrechen"]),
    "print view": ("Print Preview", "Druckvorschau"),
    "print view buttons": (["Change Orientation", "Change Font", "Print Text", "Close PrintView"],
                           ["Hoch/Querformat", "Zeichensatz wählen", "Text drucken", "Druckvorschau beenden"]),
}
ENGLISH = {key: both[0] for key, both in WORDS.items()}
GERMAN = {key: both[1] for key, both in WORDS.items()}


class Fault(Exception):
    pass


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *names], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--clearmodifiers", "--delay", "40", text], check=True)


def role(node):
    return node.getRoleName()


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def children(node):
    return [c for c in node if c is not None]


def shown_tree(node):
    """The node and every showing node below it, depth first."""
    found = [node]
    for child in children(node):
        if showing(child):
            found.extend(shown_tree(child))
    return found


def describe(node):
    return "%s '%s'" % (role(node), node.name)


class Reader:
    def __init__(self, pid):
        self.pid = pid
        self.focus_events = []
        pyatspi.Registry.registerEventListener(self._on_focus, "object:state-changed:focused")
        self.context = GLib.MainContext.default()

    def _on_focus(self, event):
        if event.detail1:
            try:
                self.focus_events.append((role(event.source), event.source.name))
            except Exception:  # the object went while the event travelled
                pass

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)

    def wait(self, what, found):
        """Polls found() (a value or None) until it gives a value."""
        end = time.monotonic() + WAIT_SECONDS
        while True:
            self.pump()
            try:
                value = found()
            except Exception:  # an object went while it was read
                value = None
            if value:
                return value
            if time.monotonic() > end:
                raise Fault("waited in vain for " + what)
            time.sleep(0.05)

    def app(self):
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app.get_process_id() == self.pid:
                return app
        return None

    def windows(self):
        app = self.app()
        return [w for w in children(app) if showing(w)] if app else []

    def main_window(self):
        frames = [w for w in self.windows() if role(w) == "frame"]
        return frames[0] if frames else None

    def dialog(self, ready=lambda d: True):
        """The showing dialog with the keyboard focus inside it, once ready(dialog)."""
        for w in self.windows():
            if role(w) == "dialog" and any(focused(n) for n in shown_tree(w)) and ready(w):
                return w
        return None

    def no_dialog(self):
        return not any(role(w) == "dialog" for w in self.windows())


def check_names(form, nodes):
    """Every reachable object has a name; the form's faults as text."""
    faults = []
    for node in nodes:
        if role(node) in STRUCTURAL:
            continue
        if role(node) in ("unknown", "invalid", "redundant object"):
            faults.append("%s: %s has no sensible role" % (form, describe(node)))
        if not node.name.strip():
            faults.append("%s: a %s has no name" % (form, role(node)))
    return faults


def of_role(nodes, wanted):
    return [n for n in nodes if role(n) == wanted]


def expect(condition, text):
    if not condition:
        raise Fault(text)


class Visit:
    """One language's way through the forms; the forms' objects as read."""

    def __init__(self, reader, words):
        self.r = reader
        self.w = words
        self.forms = {}  # form -> [(role, name, description)]
        self.faults = []

    def keep(self, form, nodes):
        self.faults += check_names(form, nodes)
        self.forms[form] = [(role(n), n.name, n.description) for n in nodes]

    def expect_focus_on_text(self, after):
        """After a question closed: the last object to take the focus is the pane."""
        pane = ("text", self.w["pane"])
        self.r.wait("the focus on the text after " + after,
                    lambda: self.r.no_dialog() and self.r.focus_events and self.r.focus_events[-1] == pane)

    def main_window(self):
        def titles():
            bar = of_role(shown_tree(self.r.main_window()), "menu bar")
            return bar and [n.name for n in children(bar[0]) if showing(n)] == self.w["menus"]
        # The program may still be taking in the keys of a switch of language.
        self.r.wait("the menu titles %s" % self.w["menus"], titles)
        nodes = shown_tree(self.r.main_window())
        self.keep("main window", nodes)
        buttons = [n for n in nodes if role(n) == "push button"]
        expect(len(buttons) >= 10, "only %d tool-bar buttons" % len(buttons))
        panes = [n for n in of_role(nodes, "text") if n.name == self.w["pane"]]
        expect(panes, "no text pane named '%s': %s" % (self.w["pane"], [describe(n) for n in of_role(nodes, "text")]))
        rows = [n for n in of_role(nodes, "status bar") if n.name == self.w["status"]]
        expect(rows, "no status bar named '%s'" % self.w["status"])
        labels = [n.name for n in of_role(shown_tree(rows[0]), "label")]
        expect(len(labels) >= 3 and labels[0] in ("INS", "OVR") and labels[1].startswith("Line:"),
               "the status row reads %s" % labels)

    def menus(self, first_key):
        keys(first_key)
        for i, title in enumerate(self.w["menus"]):
            def open_menu():
                frame = self.r.main_window()
                for item in children(of_role(shown_tree(frame), "menu bar")[0]):
                    if item.name == title:
                        popup = [c for c in children(item) if showing(c)]
                        return popup[0] if popup and len(shown_tree(popup[0])) > 1 else None
                return None
            popup = self.r.wait("the menu " + title, open_menu)
            nodes = shown_tree(popup)[1:]
            self.keep("menu %d" % (i + 1), nodes)
            for n in nodes:
                expect(role(n) in ("menu item", "check menu item", "radio menu item", "menu", "separator"),
                       "menu %s holds %s" % (title, describe(n)))
            expect(len([n for n in nodes if role(n) != "separator"]) >= 3, "menu %s is nearly empty" % title)
            keys("Right" if i + 1 < len(self.w["menus"]) else "Escape")
        self.r.wait("the text to have the keys after the menus",
                    lambda: any(focused(n) for n in of_role(shown_tree(self.r.main_window()), "text")))

    def open_form(self, form, open_keys, ready, title=None):
        """Keys that open a form; waits until it shows with the keys in it and
        ready(its objects) holds, keeps its objects and checks its name."""
        keys(*open_keys)
        window = self.r.wait("the " + form, lambda: self.r.dialog(lambda d: ready(shown_tree(d))))
        nodes = shown_tree(window)
        self.keep(form, nodes)
        if title:
            expect(window.name == self.w[title], "the %s is called '%s'" % (form, window.name))
        return window, nodes

    def close_to_text(self, form, close_keys):
        self.r.focus_events.clear()
        keys(*close_keys)
        self.expect_focus_on_text("the " + form)

    def find_and_question(self):
        _, nodes = self.open_form("Find panel", ["F3"], lambda nodes: of_role(nodes, "text"), "find")
        texts = of_role(nodes, "text")
        expect(len(texts) == 1 and focused(texts[0]), "the Find panel shows %s" % [describe(n) for n in texts])
        typed("two")
        _, nodes = self.open_form("question", ["Return"], lambda nodes: of_role(nodes, "push button"))
        buttons = [n.name for n in of_role(nodes, "push button")]
        expect(buttons == self.w["question buttons"], "the question's buttons are %s" % buttons)
        expect(of_role(nodes, "label"), "the question has no text")
        self.close_to_text("question", ["Escape"])

    def replace_panel(self):
        _, nodes = self.open_form("Replace panel", ["F4"], lambda nodes: len(of_role(nodes, "text")) == 2,
                                  "replace panel")
        frames = [n.name for n in of_role(nodes, "panel")]
        expect(frames == [self.w["find"], self.w["replace"]], "the Replace panel's frames are %s" % frames)
        self.close_to_text("Replace panel", ["Escape"])

    def sort_box(self, cancel_key):
        _, nodes = self.open_form("sort box", ["F9"], lambda nodes: len(of_role(nodes, "push button")) == 3, "sort")
        buttons = [n.name for n in of_role(nodes, "push button")]
        expect(buttons == self.w["sort buttons"], "the sort box's buttons are %s" % buttons)
        self.close_to_text("sort box", [cancel_key])

    def print_view(self, open_keys):
        view, nodes = self.open_form("print view", open_keys, lambda nodes: of_role(nodes, "check box"), "print view")
        buttons = [n.name for n in of_role(nodes, "push button")]
        expect(buttons == self.w["print view buttons"], "the print view's buttons are %s" % buttons)
        # The view keeps the focus where it was when it closed: Tab until the
        # screen reader says the last button, which closes the view.
        close = self.w["print view buttons"][-1]

        def on_close():
            return [n for n in of_role(shown_tree(view), "push button") if n.name == close and focused(n)]
        for _ in range(8):
            if self.r.wait("the focus in the print view", lambda: [n for n in shown_tree(view) if focused(n)]) \
                    and on_close():
                break
            before = len(self.r.focus_events)
            keys("Tab")
            self.r.wait("the focus to move in the print view", lambda: len(self.r.focus_events) > before)
        expect(on_close(), "Tab never reached the button '%s'" % close)
        self.close_to_text("print view", ["space"])


def same_by_design(name):
    """A name from SAME_IN_BOTH, a number, a recent file's entry, the main
    window's title with its file, or a text of the status row."""
    return (name in SAME_IN_BOTH or re.fullmatch(r"[0-9 .,:]+", name) or re.match(r"[1-6]\. ", name)
            or name.startswith("Quillon (") or re.match(r"(Line|Row|Col):", name))


def compare_languages(english, german):
    """A name the German interface shares with the English one must be one of
    the few that are the same by design, and a control so named must say what
    it does in each language in its description."""
    faults = []
    for form, seen in english.forms.items():
        other = german.forms.get(form)
        if other is None or [r for r, _, _ in seen] != [r for r, _, _ in other]:
            faults.append("%s: other objects in German: %s / %s" % (form, seen, other))
            continue
        for (kind, name, text), (_, name_de, text_de) in zip(seen, other):
            if kind in STRUCTURAL or name != name_de:
                continue
            if same_by_design(name):
                if kind in ("push button", "check box") and (not text or text == text_de):
                    faults.append("%s: the %s '%s' does not say what it does in each language: '%s' / '%s'"
                                  % (form, kind, name, text, text_de))
                continue
            faults.append("%s: the %s '%s' has the same name in German" % (form, kind, name))
    return faults


def visit(reader, words, menu_key, print_keys, cancel_key):
    v = Visit(reader, words)
    v.main_window()
    v.menus(menu_key)
    v.find_and_question()
    v.replace_panel()
    v.sort_box(cancel_key)
    v.print_view(print_keys)
    return v


def main():
    reader = Reader(int(sys.argv[1]))
    try:
        english = visit(reader, ENGLISH, "alt+f", ["alt+f", "v"], "alt+c")
        # "&Options" -> "&Language" -> "&Deutsch"
        keys("alt+o", "l", "d")
        german = visit(reader, GERMAN, "alt+d", ["alt+d", "v"], "alt+b")
    except Fault as fault:
        print("FAIL: %s; the program's windows:" % fault, file=sys.stderr)
        for window in reader.windows():
            for node in shown_tree(window):
                print("  %s%s" % (describe(node), " (focused)" if focused(node) else ""), file=sys.stderr)
        return 1
    faults = english.faults + german.faults + compare_languages(english, german)
    for fault in faults:
        print("FAIL: %s" % fault, file=sys.stderr)
    keys("Escape")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
