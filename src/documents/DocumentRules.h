#pragma once
// The pure rules behind the document commands: folder of a path, the registry
// file forms, the dialog filter strings. No widgets, no files.

#include "platform/SizeLimit.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillon::documents {

// Largest document that Open reads and that no edit may pass, in bytes.
using platform::kMaxDocumentBytes;

inline constexpr const char *kScratchName = "text1.txt";

// The path up to and including its last separator; a path without one gives
// the separator alone.
QString folderOf(const QString &path);
// What follows the last separator (the whole path when there is none).
QString fileNameOf(const QString &path);

// A path ending in "reg" (any case) whose bytes start with the UTF-16LE mark.
bool isUtf16Registry(const QString &path, const QByteArray &bytes);
// A path ending in "reg" whose text carries the version-5 header: written as UTF-16LE.
bool isUtf16RegistryText(const QString &path, const QByteArray &text);
// Some 16-bit unit after the mark has a non-zero high byte, which 8-bit text loses.
bool hasUnitsAbove255(const QByteArray &units);

// Filter list entries ("description|patterns") joined for the file dialogs.
QString dialogFilter(const QStringList &filterList);
// 1-based index of the last entry whose lowercased text holds the extension
// key; `fallback` when none does.
int saveFilterIndex(const QStringList &filterList, const QString &extensionKey, int fallback);
// The fixed five pairs of the Append dialog.
QString appendFilter(bool english);

} // namespace quillon::documents
