#pragma once

#include <QIcon>
#include <QString>

// The picture of a designer toolbar button, by the command's name ("SaveCmd", "BoldCmd", ...).
QIcon designerButtonImage(const QString& Command);
