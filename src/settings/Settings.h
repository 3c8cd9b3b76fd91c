#pragma once
// The settings file: the writer's fixed line order and the tolerant reader.

#include "app/RecentList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace quillon {

struct AppContext;

// What the settings file holds, read without any window in sight. The file's
// keys, their defaults and ranges are one table in Settings.cpp.
struct StoredSettings {
    // The placement as the file gives it: the window takes it at once, and
    // the writer falls back on it (as normLeft to normWidth) while maximised.
    std::optional<int16_t> givenHeight, givenWidth, givenTop, givenLeft;
    // The placement with its defaults, as start-up places the window.
    int16_t winHeight = 0, winWidth = 0, winTop = 0, winLeft = 0;
    int16_t foreColorIndex = 0, backColorIndex = 0;
    int16_t wordWrap = 0; // as written: 0 is off, anything else on
    QString fontName;
    int16_t fontSize = 0, fontBold = 0, fontItalic = 0;
    int16_t printNameDate = 0, toolbarVisible = 0;
    int16_t unixLineEnds = 0; // a lone LF ends a line
    int16_t reloadUnchanged = 0; // reload a file changed on disk without the notice while the text is unchanged
    QString languageCode;
    QStringList filters;
    RecentList recentFiles;
};

// Leading decimal number of a value (sign, digits, one decimal point), halves
// rounded to even, clamped to 16 bits; no number gives 0.
int16_t settingsNumber(const QString &value);
// True when the value, lower-cased and trimmed, is a piece of "1yestrue".
bool settingsTruth(const QString &value);
// " 5685 " / "-60 ": a blank or the minus sign before, one blank after.
QString settingsNumberText(int number);
// The line without its comment: cut at the first ';' from the second character
// on. Filter and recent-file lines, known by their key, keep every ';' after
// the '='.
QString withoutComment(const QString &line);

QStringList defaultFilters(bool english);

// The file's bytes read as settings, defaults supplied; missing lines and
// lines the reader does not know are no error.
StoredSettings parseSettings(const QByteArray &bytes);
// The file's bytes for these settings, in the writer's fixed line order.
QByteArray settingsFileBytes(const StoredSettings &settings);

// Puts read settings into AppState, the window, the check mark of Mtoolbar,
// the filter list and the recent-file menu, then relabels the interface.
void applySettings(AppContext &ctx, const StoredSettings &settings);
// The settings as the writer writes them now: the window's placement, or the
// one read at start-up while the window is not in its normal state.
StoredSettings currentSettings(AppContext &ctx);

// Reads the file at AppState.settingsPath (made to exist) and applies it.
void readSettings(AppContext &ctx);
// Returns false when the file could not be written (the old file stays intact).
bool writeSettings(AppContext &ctx);

} // namespace quillon
