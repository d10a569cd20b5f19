// The replay program under node: the browser's SDL draws on canvases and
// plays through <audio> elements, which node has not. The replay shows
// nothing and plays nothing (its output is the trace), so these stand-ins
// keep the sizes and take every drawing and playing call without effect.
(function () {
  function ImageData(w, h) {
    this.width = w;
    this.height = h;
    this.data = new Uint8ClampedArray(w * h * 4);
  }
  function Context2D(canvas) {
    this.canvas = canvas;
  }
  Context2D.prototype = {
    getImageData: function (x, y, w, h) { return new ImageData(w, h); },
    createImageData: function (w, h) { return new ImageData(w, h); },
    putImageData: function () {},
    drawImage: function () {},
    fillRect: function () {},
    clearRect: function () {},
    fillText: function () {},
    measureText: function (text) { return {width: text.length}; },
    save: function () {},
    restore: function () {},
    scale: function () {},
    setTransform: function () {},
  };
  function Style() {}
  Style.prototype = {setProperty: function () {}, removeProperty: function () {}};
  function Canvas() {
    this.width = 300;
    this.height = 150;
    this.style = new Style();
    this._ctx = null;
  }
  Canvas.prototype = {
    getContext: function () { return this._ctx || (this._ctx = new Context2D(this)); },
    addEventListener: function () {},
    removeEventListener: function () {},
    getBoundingClientRect: function () {
      return {left: 0, top: 0, right: this.width, bottom: this.height, width: this.width, height: this.height};
    },
  };
  function Audio() {
    this.paused = true;
    this.currentTime = 0;
  }
  Audio.prototype = {
    // Playing until paused, for ever: the game asks whether the music is
    // paused, and its answer decides what the game does next.
    play: function () { this.paused = false; return Promise.resolve(); },
    pause: function () { this.paused = true; },
    cloneNode: function () { return new Audio(); },
    load: function () {},
    addEventListener: function () {},
    removeEventListener: function () {},
  };
  var events = {addEventListener: function () {}, removeEventListener: function () {}};
  if (typeof document === 'undefined') {
    globalThis.document = Object.assign({
      hidden: false,
      title: '',
      createElement: function (what) { return what === 'canvas' ? new Canvas() : {style: new Style()}; },
      hasFocus: function () { return false; },
      getElementById: function () { return null; },
    }, events);
  }
  if (typeof window === 'undefined')
    globalThis.window = Object.assign(globalThis, events);
  if (typeof Audio === 'undefined' || !globalThis.Audio)
    globalThis.Audio = Audio;
  if (typeof navigator === 'undefined')
    globalThis.navigator = {};
  Module['canvas'] = new Canvas();
  // The sounds are never played: no need to decode them.
  Module['noAudioDecoding'] = true;
  // Node has fetch(), which the loader would try on the file's path: hand
  // it the program's code from the disk instead.
  Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
})();
