// Whether the browser gives the page WebGL: Qt for WebAssembly draws every
// window through it.
export function hasWebGL() {
  const probe = document.createElement('canvas');
  try {
    return Boolean(probe.getContext('webgl2') || probe.getContext('webgl'));
  } catch (e) {
    return false;
  }
}
