// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The window on a screen narrower than itself: the window keeps its width
// in CSS pixels (its canvas the device's pixels), and the page asks for a
// layout as wide as the window and its margins, which the browser scales
// down to fit the screen, taps included. Wider screens keep the device's
// width. The window's width is the style sheet's, which the build writes.
const windowWidth = parseFloat(
    getComputedStyle(document.documentElement).getPropertyValue('--window-width'));
const NARROWEST = windowWidth + 2 * 8;

const screenWidth = Math.min(window.screen.width, document.documentElement.clientWidth);
if (screenWidth < NARROWEST) {
  const scale = screenWidth / NARROWEST;
  document.querySelector('meta[name=viewport]').setAttribute(
      'content', 'width=' + NARROWEST + ', initial-scale=' + scale + ', minimum-scale=' + scale);
}
