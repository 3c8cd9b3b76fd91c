#pragma once
// "--help" and "--version" as the whole command line answer on standard output
// and end the program; anything else, "./--help" included, is a file to open.

#include <QByteArray>
#include <QList>

namespace quillon {

enum class InfoRequest { None, Help, Version };

// The arguments after the program's name, as the system passed them.
InfoRequest infoRequestOf(const QList<QByteArray> &arguments);
// What the program prints for the request (empty for None).
QByteArray infoText(InfoRequest request);

} // namespace quillon
