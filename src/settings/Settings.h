#pragma once
// The settings file: the writer's fixed line order and the tolerant reader.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quillon {

struct AppContext;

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

void readSettings(AppContext &ctx);
// Returns false when the file could not be written (the old file stays intact).
bool writeSettings(AppContext &ctx);

} // namespace quillon
