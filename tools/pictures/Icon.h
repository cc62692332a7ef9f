// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The program's icon: two components of a small graph, cyan and red, and
// one lone vertex, on a dark rounded square.
#pragma once

#include <QImage>

namespace cc::pictures {

// The icon, `size` pixels square, with an alpha channel.
QImage drawIcon(int size);

}  // namespace cc::pictures
