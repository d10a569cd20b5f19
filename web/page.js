// The page around the game: fits the picture to the window, the fullscreen
// and help buttons, the touch controls, the sound's start on a touch, and
// the offline copy (sw.js). The game itself sees none of this: a touch
// control stands for a key and sends that key's events, so touches take the
// keys' way to the game's buttons (and into the page's replay log).
(function () {
  'use strict';
  var WIDTH = 320, HEIGHT = 240;
  var screenBox = document.getElementById('screen');
  var padMove = document.getElementById('pad-move');
  var padAct = document.getElementById('pad-act');
  var bar = document.getElementById('bar');
  var help = document.getElementById('help');
  var touchShown = false;
  var left = false;  // the game has gone back to the launcher
  var fitted = {};   // the last layout, for the tests and for a look

  // --- Sound: browsers hold every audio context until a gesture. A key
  // press resumes the game's context by itself; a touch's end does here.
  var contexts = [];
  var BaseContext = window.AudioContext || window.webkitAudioContext;
  if (BaseContext) {
    var Kept = function () {
      var context = new (Function.prototype.bind.apply(BaseContext, [null].concat([].slice.call(arguments))))();
      contexts.push(context);
      return context;
    };
    Kept.prototype = BaseContext.prototype;
    window.AudioContext = Kept;
    if (window.webkitAudioContext)
      window.webkitAudioContext = Kept;
  }
  function resumeSound() {
    contexts.forEach(function (context) {
      if (context.state === 'suspended' && context.resume)
        context.resume().catch(function () {});
    });
  }

  // --- The fit: the largest whole number of device pixels per game pixel
  // that fits the visible area (less the touch controls), centred on black;
  // below one, a smooth fit.
  //
  // The touch controls: buttons of 44 to 64 CSS px by the window's smaller
  // side, in a band each side of the picture (landscape) or one under it
  // (upright), the corner buttons in the top right corner, outside the
  // picture's room, which is all the controls leave, less a gap to each.
  // The controls take at most half the window's width beside the picture,
  // or half its height under it: on a screen too small
  // for that at 44 px, every control shrinks together, to the largest size
  // at which they do (never below MIN_BUTTON), so the picture always keeps
  // at least half the window to be fitted into.
  var MIN_BUTTON = 8;
  function controlsAt(button, vw, vh, landscape) {
    var gap = button >= 44 ? 8 : Math.max(2, Math.floor(button / 6));
    var corner = Math.min(44, button);   // the corner buttons' side
    var margin = Math.min(4, gap);       // around and between the corner buttons
    var c = {
      button: button, gap: gap, corner: corner, margin: margin,
      move: { w: button, h: 2 * button + gap },
      act: { w: 2 * button + gap, h: 3 * button + 2 * gap },
      bar: { w: 2 * corner + margin, h: corner },
    };
    if (landscape) {
      // The pads in bands as wide as the A pad and its gaps, the up and
      // down pad centred in its band; the picture's room is all between
      // the pads, less a gap each side.
      c.side = c.act.w + 2 * gap;
      c.moveX = Math.round((c.side - c.move.w) / 2);
      c.actX = vw - c.act.w - gap;
      c.room = { x: c.moveX + c.move.w + gap, w: c.actX - gap - (c.moveX + c.move.w + gap) };
      c.fits = c.room.w >= vw / 2 &&
               c.move.h + 2 * gap <= vh &&
               margin + c.bar.h + gap + c.act.h + gap <= vh;
    } else {
      c.under = c.act.h + 2 * gap;
      c.over = c.bar.h + 2 * margin;
      c.fits = c.under + c.over <= vh / 2 &&
               c.move.w + c.act.w + 3 * gap <= vw &&
               c.bar.w + 2 * margin <= vw;
    }
    return c;
  }
  function layout() {
    var vw = window.innerWidth, vh = window.innerHeight;
    var ratio = window.devicePixelRatio || 1;
    var landscape = vw >= vh;
    var area = { x: 0, y: 0, w: vw, h: vh };
    var button = Math.max(44, Math.min(64, Math.floor(Math.min(vw, vh) / 7)));
    var c = controlsAt(button, vw, vh, landscape);
    while (!c.fits && c.button > MIN_BUTTON)
      c = controlsAt(c.button - 1, vw, vh, landscape);
    var root = document.documentElement.style;
    root.setProperty('--bar', (touchShown ? c.corner : 44) + 'px');
    root.setProperty('--bar-gap', (touchShown ? c.margin : 4) + 'px');
    if (touchShown) {
      root.setProperty('--button', c.button + 'px');
      root.setProperty('--gap', c.gap + 'px');
      if (landscape)
        area = { x: c.room.x, y: 0, w: Math.max(0, c.room.w), h: vh };
      else
        area = { x: 0, y: c.over, w: vw, h: Math.max(0, vh - c.over - c.under) };
    }
    var scale = Math.floor(Math.min(area.w * ratio / WIDTH, area.h * ratio / HEIGHT));
    var w, h;
    if (scale >= 1) {
      w = WIDTH * scale / ratio;
      h = HEIGHT * scale / ratio;
    } else {
      var f = Math.min(area.w / WIDTH, area.h / HEIGHT);
      w = WIDTH * f;
      h = HEIGHT * f;
    }
    // On a device pixel's edge, so that every square stays whole.
    var x = area.x + Math.round((area.w - w) / 2 * ratio) / ratio;
    var y = area.y + Math.round((area.h - h) / 2 * ratio) / ratio;
    screenBox.style.left = x + 'px';
    screenBox.style.top = y + 'px';
    screenBox.style.width = w + 'px';
    screenBox.style.height = h + 'px';
    screenBox.classList.toggle('smooth', scale < 1);
    if (touchShown) {
      if (landscape) {
        // Centred down its band; A and the rest below the corner buttons.
        var below = c.margin + c.bar.h + c.gap;
        place(padMove, c.moveX, (vh - c.move.h) / 2);
        place(padAct, c.actX, Math.max(below, Math.min((vh - c.act.h) / 2, vh - c.gap - c.act.h)));
      } else {
        var top = area.y + area.h + c.gap;
        var spare = vw - c.move.w - c.act.w;
        place(padMove, spare / 3, top + (c.act.h - c.move.h) / 2);
        place(padAct, vw - spare / 3 - c.act.w, top);
      }
    }
    fitted = { scale: scale, ratio: ratio, x: x, y: y, width: w, height: h, touch: touchShown,
               landscape: landscape, area: area, button: touchShown ? c.button : null };
  }
  function place(element, x, y) {
    element.style.left = Math.round(x) + 'px';
    element.style.top = Math.round(y) + 'px';
  }

  function showTouch() {
    if (touchShown || left)
      return;
    touchShown = true;
    padMove.hidden = padAct.hidden = false;
    layout();
    watchPads();
  }
  function hideTouch() {
    if (!touchShown)
      return;
    releaseAll();
    touchShown = false;
    padMove.hidden = padAct.hidden = true;
    layout();
  }

  // --- Touch controls: a control is held while any finger is on it, and
  // sends its key's press and release once, whatever the other fingers do.
  var fingers = {};          // touch identifier -> control
  var holders = new Map();   // control -> fingers on it
  function sendKey(type, code) {
    window.dispatchEvent(new KeyboardEvent(type, { code: code, key: code, bubbles: true, cancelable: true }));
  }
  function hold(control, down) {
    var count = (holders.get(control) || 0) + (down ? 1 : -1);
    holders.set(control, Math.max(0, count));
    if (down && count === 1) {
      control.classList.add('held');
      sendKey('keydown', control.dataset.code);
    } else if (!down && count === 0) {
      control.classList.remove('held');
      sendKey('keyup', control.dataset.code);
    }
  }
  function releaseAll() {
    Object.keys(fingers).forEach(function (id) {
      hold(fingers[id], false);
      delete fingers[id];
    });
  }
  function controlAt(touch) {
    var element = document.elementFromPoint(touch.clientX, touch.clientY);
    return element && element.closest ? element.closest('.touch') : null;
  }
  // The help and the goodbye scroll and follow links as usual; the bar's
  // buttons get their clicks; everything else is the game's.
  function ours(event) {
    var target = event.target;
    return !(target.closest && (target.closest('#help') || target.closest('#thanks') || target.closest('#bar')));
  }
  function onTouch(event) {
    if (!ours(event))
      return;
    event.preventDefault();
    showTouch();
    var ends = event.type === 'touchend' || event.type === 'touchcancel';
    if (event.type === 'touchend')
      resumeSound();
    for (var i = 0; i < event.changedTouches.length; ++i) {
      var touch = event.changedTouches[i];
      var id = touch.identifier;
      var now = ends ? null : controlAt(touch);
      if (fingers[id] === now)
        continue;
      if (fingers[id])
        hold(fingers[id], false);
      if (now) {
        fingers[id] = now;
        hold(now, true);
      } else {
        delete fingers[id];
      }
    }
  }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    document.addEventListener(type, onTouch, { passive: false, capture: true });
  });
  document.addEventListener('contextmenu', function (event) {
    if (ours(event))
      event.preventDefault();
  });

  // --- Keys: the page's own keys are none of the game's. A key pressed
  // inside the help is the help's (see there).
  function pageKey(event) {
    return event.isTrusted && !event.repeat && !event.ctrlKey && !event.altKey && !event.metaKey;
  }
  window.addEventListener('keydown', function (event) {
    if (!event.isTrusted)
      return;  // a touch control's key
    hideTouch();
    if (!pageKey(event) || help.contains(event.target))
      return;
    if (event.code === 'KeyF') {
      toggleFullscreen();
      event.preventDefault();
    } else if (event.code === 'KeyH') {
      showHelp(help.hidden);
    }
  }, true);

  // A gamepad's button or stick hides the touch controls too.
  function watchPads() {
    if (!touchShown || !navigator.getGamepads)
      return;
    var pads = navigator.getGamepads();
    for (var i = 0; i < pads.length; ++i) {
      var pad = pads[i];
      if (!pad)
        continue;
      var used = pad.buttons.some(function (b) { return b.pressed; }) ||
                 pad.axes.some(function (a) { return Math.abs(a) > 0.5; });
      if (used) {
        hideTouch();
        return;
      }
    }
    requestAnimationFrame(watchPads);
  }

  // --- Fullscreen.
  function fullscreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }
  function toggleFullscreen() {
    var result;
    if (fullscreenElement()) {
      result = (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      var root = document.documentElement;
      var request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (request)
        result = request.call(root, { navigationUI: 'hide' });
    }
    if (result && result.catch)
      result.catch(function () {});
  }
  var fullscreenButton = document.getElementById('fullscreen-button');
  if (!(document.fullscreenEnabled || document.webkitFullscreenEnabled))
    fullscreenButton.hidden = true;
  fullscreenButton.addEventListener('click', function () {
    toggleFullscreen();
    fullscreenButton.blur();
  });
  document.getElementById('help-button').addEventListener('click', function (event) {
    event.currentTarget.blur();
    showHelp(help.hidden);
  });
  document.getElementById('help-close').addEventListener('click', function () { showHelp(false); });

  // --- The help overlay holds the input while it is open: the game takes
  // no key press (it asks Module.pageHoldsInput) and reads the pads as let
  // go; a key pressed inside the overlay goes to what it is pressed on, as
  // anywhere in a page, and no further than the overlay (the browser's SDL
  // would cancel it: no Tab, no scrolling). Escape and H close the overlay,
  // and F goes fullscreen, unless what the key was pressed on took it
  // (preventDefault). A key let go still reaches the game, so nothing stays
  // held behind the overlay. The focus moves into the overlay, and out of
  // it when it closes.
  help.tabIndex = -1;
  function overlayOpen() {
    return !help.hidden;
  }
  function showHelp(open) {
    help.hidden = !open;
    if (open) {
      help.focus({ preventScroll: true });
    } else if (help.contains(document.activeElement)) {
      document.activeElement.blur();
    }
  }
  Module.pageHoldsInput = overlayOpen;
  ['keydown', 'keyup', 'keypress'].forEach(function (type) {
    help.addEventListener(type, function (event) {
      event.stopPropagation();
      if (type !== 'keydown' || !pageKey(event) || event.defaultPrevented)
        return;
      if (event.code === 'Escape' || event.code === 'KeyH') {
        showHelp(false);
        event.preventDefault();
      } else if (event.code === 'KeyF') {
        toggleFullscreen();
        event.preventDefault();
      }
    });
  });
  // Escape on anything outside the overlay closes it too, once the game's
  // listener has passed the key by.
  window.addEventListener('keydown', function (event) {
    if (overlayOpen() && pageKey(event) && event.code === 'Escape' && !help.contains(event.target))
      showHelp(false);
  });

  // --- Refit on every change of the visible area.
  ['resize', 'orientationchange', 'fullscreenchange', 'webkitfullscreenchange'].forEach(function (type) {
    (type.indexOf('fullscreen') >= 0 ? document : window).addEventListener(type, layout);
  });
  if (window.visualViewport)
    window.visualViewport.addEventListener('resize', layout);
  // A window moved to a screen of another pixel ratio.
  (function watchRatio() {
    if (!window.matchMedia)
      return;
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var again = function () {
      query.removeEventListener('change', again);
      layout();
      watchRatio();
    };
    if (query.addEventListener)
      query.addEventListener('change', again);
  })();

  // A touch screen as the main pointer: the controls from the start.
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches)
    showTouch();
  layout();

  // --- Offline: once the title shows, the service worker keeps the game
  // (not before: the first load has the link to itself).
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext)
      return;
    if (!((window.Module && Module.flips) >= 1)) {
      setTimeout(registerWorker, 500);
      return;
    }
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(keepMusic).catch(function (error) {
      console.warn('gaprunner: no offline copy', error);
    });
  }
  // Once the worker serves the page, each level's music goes through it,
  // one piece after another, so that it is kept for a visit offline.
  function keepMusic() {
    if (!navigator.serviceWorker.controller) {
      navigator.serviceWorker.addEventListener('controllerchange', keepMusic, { once: true });
      return;
    }
    var level = 1;
    (function next() {
      if (level > 7)
        return;
      fetch('data/level' + level++ + '.wav').then(function (response) {
        return response.arrayBuffer();
      }).then(next, function () {});
    })();
  }
  registerWorker();

  // When the first frame (the title) was shown, for the tests' figures.
  var flips = 0, titleAt = null;
  Object.defineProperty(Module, 'flips', {
    get: function () { return flips; },
    set: function (value) {
      flips = value;
      if (titleAt === null && value >= 1)
        titleAt = performance.now();
    },
  });

  window.gaprunnerPage = {
    fitted: function () { return fitted; },
    titleAt: function () { return titleAt; },
    leave: function () {
      left = true;
      hideTouch();
      screenBox.hidden = bar.hidden = true;
      document.getElementById('thanks').hidden = false;
    },
  };
})();
