// Reading the program's own text resources, embedded with Qt's resource system.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/shell/resource_text.h"

namespace tarvex {

// The definitions of the resource at `path`, parsed by `parse`. A fault in the program's own
// resource is a fault of the build, so it stops the program.
template <class Definition, class Parse>
std::vector<Definition> LoadResource(const char* path, Parse parse) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("%s is not in the program", path);
    const QByteArray text = file.readAll();
    Parsed<Definition> parsed = parse(std::string_view(text.constData(), text.size()));
    if (!parsed.error.empty()) qFatal("%s, %s", path, parsed.error.c_str());
    return std::move(parsed.definitions);
}

}  // namespace tarvex
