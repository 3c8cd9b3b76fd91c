#pragma once
// The one process-wide record that every window reads and writes.

#include <QRect>
#include <QString>
#include <cstdint>

namespace quillon {

struct AppState {
    QString versionLabel;
    QString appDir;        // ends with the separator
    QString workDir;       // where the scratch file is made; ends with the separator
    QString filePath;
    QString fileDir;       // ends with the separator
    QString crChar;        // one character, 13
    QString quoteChar;     // one character, 34
    QString settingsPath;
    int16_t winLeft = 0, winTop = 0, winHeight = 0, winWidth = 0;     // twips
    int16_t normLeft = 0, normTop = 0, normHeight = 0, normWidth = 0; // twips, as read at start-up
    // Pixels, pos() and size(): where start-up put a window whose stored
    // placement did not fit the screen; null once the window leaves it.
    QRect placedToFit;
    QString fontName;
    int16_t fontSize = 0;
    int16_t fontBold = 0;
    int16_t fontItalic = 0;
    QString todayText;     // dd.mm.yyyy
    int16_t foreColorIndex = 0;
    int16_t backColorIndex = 0;
    int16_t wordWrap = 0;
    int16_t toolbarVisible = 0;
    int32_t caretLine = 0;
    int32_t caretColumn = 0;
    int16_t printNameDate = 0;
    int16_t overwriteMode = 0;
    int16_t alwaysOnTop = 0;
    int16_t unixLineEnds = 0; // a lone LF ends a line wherever lines are counted
    int16_t reloadUnchanged = 0; // a file changed on disk is reloaded at once while the text is unchanged
    QString languageCode;
};

// "ENG" gives English; any other value German.
inline bool isEnglish(const AppState &s) { return s.languageCode == QLatin1String("ENG"); }
inline QString byLanguage(const AppState &s, const QString &english, const QString &german)
{
    return isEnglish(s) ? english : german;
}

} // namespace quillon
