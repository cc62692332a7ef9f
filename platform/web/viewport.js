// The window on a screen narrower than itself: the window keeps its 339 CSS
// pixels (its canvas the device's pixels), and the page asks for a layout
// as wide as the window and its margins, which the browser scales down to
// fit the screen, taps included. Wider screens keep the device's width.
const NARROWEST = 339 + 2 * 8;

const screenWidth = Math.min(window.screen.width, document.documentElement.clientWidth);
if (screenWidth < NARROWEST) {
  const scale = screenWidth / NARROWEST;
  document.querySelector('meta[name=viewport]').setAttribute(
      'content', 'width=' + NARROWEST + ', initial-scale=' + scale + ', minimum-scale=' + scale);
}
