// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which files the picture browsers list: every kind the picture loader reads,
// found by extension, and files of any other name whose first bytes are one.

#include <QFileInfo>
#include <QStringList>

// "*.BMP", "*.WMF", "*.EMF", "*.PNG", "*.JPG", "*.JPEG", "*.GIF", "*.SVG".
const QStringList& PictureFileMasks();

// Whether a file is a picture to list: a regular file whose name ends in one
// of the masks' extensions (in any case), or whose content the loader
// recognises. Only the first few kilobytes of a file are read.
bool IsPictureFile(const QFileInfo& file);
