// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Whether the browser gives the page WebGL: Qt for WebAssembly draws every
// window through it. A page's first WebGL context costs the browser a while
// (some 0.1 to 0.2 s as it sets up its GPU side), and a probe's context
// before the program's would cost it twice: the page asks before the start
// only whether the browser knows WebGL at all, and makes a context of its
// own only once the program has failed, to say why.

export function knowsWebGL() {
  return typeof WebGLRenderingContext === 'function';
}

export function hasWebGL() {
  const probe = document.createElement('canvas');
  try {
    return Boolean(probe.getContext('webgl2') || probe.getContext('webgl'));
  } catch (e) {
    return false;
  }
}
