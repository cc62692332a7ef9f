// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The web page around the program (page.js and its modules beside this file): what the
// program tells it.
// The page hands the program an object of its own, Module.ccPage; without
// one (the program in another page) each call does nothing.
#pragma once

#include <QString>

namespace cc::platform::page_web {

// The window's caption: the page's heading and the browser tab's title.
void ShowCaption(const QString& caption);

// The form has closed and the program has ended: the page takes the window
// away, says so and offers to start the program again.
void Ended();

// The window as a screen reader finds it, in the page's own elements: the
// elements of the shown windows' accessible trees, each before its children,
// as a JSON list of their members (AccessibleMirrorWeb.cpp). The page builds
// its elements anew from it (mirror.js).
void Mirror(const QString& json);

// The elements whose members changed since, as a JSON list of [index in
// Mirror's list, members] pairs, which the page makes to its elements in
// place.
void MirrorChanges(const QString& json);

// A notification for the page's live region.
void Announce(const QString& text);

// The character or word at a field's caret, after the user's key moved it,
// for the page's live region of the caret.
void SayAtCaret(const QString& text);

// The warning sound (the page plays it through Web Audio).
void Beep();

}  // namespace cc::platform::page_web
