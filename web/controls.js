// The player's own controls in the page: a panel in the help overlay that
// gives each action its key or gamepad button ("change", then press it),
// or puts the defaults back, kept in the browser's storage and applied at
// once. The game itself is not told: a changed key is sent on as the key
// that stands for the action by default, and a gamepad's buttons are read
// through a view that puts each at the place of the action's default
// button, so the game gets the very same button events as with the
// defaults, and its replay log the same lines. Touch controls send the
// default keys and are left alone.
(function () {
  'use strict';
  var STORE = 'gaprunner-controls';
  // The actions that do something, with the keys (by their place on the
  // keyboard) and the standard gamepad's buttons that press them by
  // default; the first of each is the one the game is sent.
  var ACTIONS = [
    { name: 'up', what: 'menus: previous entry; game: up', keys: ['ArrowUp', 'KeyW', 'Numpad8'], pad: [12] },
    { name: 'down', what: 'menus: next entry; game: down', keys: ['ArrowDown', 'KeyS', 'Numpad2'], pad: [13] },
    { name: 'confirm', what: 'confirm, next picture, spend an item', keys: ['Enter', 'NumpadEnter', 'Space'], pad: [0] },
    { name: 'pause', what: 'pause / resume', keys: ['Escape', 'KeyP'], pad: [9] },
    { name: 'abandon', what: 'pause screen: abandon the game', keys: ['Backspace', 'KeyQ'], pad: [8] },
    { name: 'sound_on', what: 'sound on', keys: ['Equal', 'NumpadAdd'], pad: [4] },
    { name: 'sound_off', what: 'sound off', keys: ['Minus', 'NumpadSubtract'], pad: [5] },
  ];
  // The page's own keys (fullscreen, help) stay the page's.
  var PAGE_KEYS = ['KeyF', 'KeyH'];
  var PAD_NAMES = ['A', 'B', 'X', 'Y', 'left shoulder', 'right shoulder', 'left trigger', 'right trigger',
                   'Back', 'Start', 'left stick', 'right stick', 'd-pad up', 'd-pad down', 'd-pad left',
                   'd-pad right', 'Home'];
  var DEFAULT_CODES = {};
  ACTIONS.forEach(function (a) { a.keys.forEach(function (c) { DEFAULT_CODES[c] = true; }); });

  function defaults() {
    var map = { keys: {}, pad: {} };
    ACTIONS.forEach(function (a) {
      map.keys[a.name] = a.keys.slice();
      map.pad[a.name] = a.pad.slice();
    });
    return map;
  }
  // What the storage holds, each action checked on its own: anything that
  // is not a list of keys or of buttons, or a key given twice, is left at
  // its default.
  function load() {
    var map = defaults(), kept = null;
    try {
      kept = JSON.parse(localStorage.getItem(STORE) || 'null');
    } catch (e) {
      kept = null;
    }
    if (!kept || typeof kept !== 'object')
      return map;
    var usedKeys = {}, usedPad = {}, storedKeys = {}, storedPad = {};
    ACTIONS.forEach(function (a) {
      var keys = kept.keys && kept.keys[a.name];
      if (Array.isArray(keys) && keys.length && keys.every(function (c) {
        return typeof c === 'string' && /^[A-Za-z0-9]{1,24}$/.test(c) && !usedKeys[c] && PAGE_KEYS.indexOf(c) < 0;
      })) {
        keys.forEach(function (c) { usedKeys[c] = true; });
        map.keys[a.name] = keys.slice();
        storedKeys[a.name] = true;
      }
      var pad = kept.pad && kept.pad[a.name];
      if (Array.isArray(pad) && pad.length && pad.every(function (b) {
        return b === (b | 0) && b >= 0 && b < PAD_NAMES.length && !usedPad[b];
      })) {
        pad.forEach(function (b) { usedPad[b] = true; });
        map.pad[a.name] = pad.slice();
        storedPad[a.name] = true;
      }
    });
    // A default that the storage gave to another action is that one's.
    ACTIONS.forEach(function (a) {
      if (!storedKeys[a.name])
        map.keys[a.name] = map.keys[a.name].filter(function (c) { return !usedKeys[c]; });
      if (!storedPad[a.name])
        map.pad[a.name] = map.pad[a.name].filter(function (b) { return !usedPad[b]; });
    });
    return map;
  }
  var map = load();
  var note = '';

  function save() {
    try {
      localStorage.setItem(STORE, JSON.stringify(map));
      return true;
    } catch (e) {
      note = 'Not kept: the browser keeps nothing for this page (its storage is full or off).';
      return false;
    }
  }
  function same(a, b) { return JSON.stringify(a) === JSON.stringify(b); }
  function keyOwner(code) {
    for (var i = 0; i < ACTIONS.length; ++i) {
      if (map.keys[ACTIONS[i].name].indexOf(code) >= 0)
        return ACTIONS[i];
    }
    return null;
  }
  function padOwner(button) {
    for (var i = 0; i < ACTIONS.length; ++i) {
      if (map.pad[ACTIONS[i].name].indexOf(button) >= 0)
        return ACTIONS[i];
    }
    return null;
  }
  function keyName(code) {
    var arrows = { ArrowUp: '\u2191', ArrowDown: '\u2193', ArrowLeft: '\u2190', ArrowRight: '\u2192' };
    if (arrows[code])
      return arrows[code];
    var m = /^(?:Key|Digit)(.)$/.exec(code);
    if (m)
      return m[1];
    m = /^Numpad(.*)$/.exec(code);
    if (m)
      return 'keypad ' + ({ Add: '+', Subtract: '-', Multiply: '*', Divide: '/', Decimal: '.' }[m[1]] || m[1]);
    return code === 'Equal' ? '=' : code === 'Minus' ? '-' : code;
  }
  function padName(button) { return PAD_NAMES[button] || 'button ' + button; }

  // --- The keyboard: a changed key is sent on as the action's first
  // default key, held while any of the action's keys is held; a default
  // key the action no longer has presses nothing.
  var sent = new WeakSet();
  var held = {};  // action -> the keys of it held now
  function send(type, code) {
    var event = new KeyboardEvent(type, { code: code, key: code, bubbles: true, cancelable: true });
    sent.add(event);
    window.dispatchEvent(event);
  }
  function onKey(event) {
    if (sent.has(event))
      return;
    if (waiting) {
      if (event.isTrusted && event.type === 'keydown')
        takeKey(event);
      event.stopImmediatePropagation();
      event.preventDefault();
      return;
    }
    if (!event.isTrusted || same(map.keys, defaults().keys))
      return;  // a touch control's key, or nothing changed
    var action = keyOwner(event.code);
    if (!action) {
      if (DEFAULT_CODES[event.code]) {
        event.stopImmediatePropagation();
        event.preventDefault();
      }
      return;
    }
    event.stopImmediatePropagation();
    event.preventDefault();
    if (event.repeat)
      return;
    var keys = held[action.name] || (held[action.name] = {});
    var before = Object.keys(keys).length;
    if (event.type === 'keydown')
      keys[event.code] = true;
    else
      delete keys[event.code];
    var now = Object.keys(keys).length;
    if (before === 0 && now > 0)
      send('keydown', action.keys[0]);
    else if (before > 0 && now === 0)
      send('keyup', action.keys[0]);
  }
  window.addEventListener('keydown', onKey, true);
  window.addEventListener('keyup', onKey, true);
  window.addEventListener('blur', function () { held = {}; });

  // --- The gamepad: the game reads a view of each standard pad in which
  // the button at an action's default place is held while any of the
  // action's buttons is; a button given to an action holds nothing else.
  // While the panel asks for a button, and until the buttons pressed then
  // are let go, they hold nothing.
  var realPads = navigator.getGamepads ? navigator.getGamepads.bind(navigator) : null;
  var quiet = {};  // 'pad:button' -> pressed while a question was open
  function view(pad) {
    var count = Math.max(pad.buttons.length, PAD_NAMES.length);
    var asking = waiting && waiting.kind === 'pad';
    var taken = {}, place = {};
    ACTIONS.forEach(function (a) {
      map.pad[a.name].forEach(function (b) { taken[b] = true; });
      place[a.pad[0]] = a;
    });
    var isDown = function (b) {
      var name = pad.index + ':' + b;
      if (!(pad.buttons[b] && pad.buttons[b].pressed)) {
        delete quiet[name];
        return false;
      }
      if (asking)
        quiet[name] = true;
      return !quiet[name];
    };
    var buttons = [];
    for (var b = 0; b < count; ++b) {
      var action = place[b];
      var down = action ? map.pad[action.name].some(isDown) : !taken[b] && isDown(b);
      buttons.push({ pressed: down, touched: down, value: down ? 1 : 0 });
    }
    return { id: pad.id, index: pad.index, connected: pad.connected, mapping: pad.mapping,
             timestamp: pad.timestamp, axes: pad.axes, buttons: buttons };
  }
  if (realPads) {
    navigator.getGamepads = function () {
      var pads = realPads();
      if (same(map.pad, defaults().pad) && !(waiting && waiting.kind === 'pad') && !Object.keys(quiet).length)
        return pads;
      return Array.prototype.map.call(pads, function (pad) {
        return pad && pad.mapping === 'standard' ? view(pad) : pad;
      });
    };
  }

  // --- The panel, in the help overlay.
  var waiting = null;  // { kind: 'keys' | 'pad', action, pressed: buttons held when it began }
  var panel = document.createElement('section');
  panel.id = 'controls-panel';
  var style = document.createElement('style');
  style.textContent =
    '#controls-panel table { border-collapse: collapse; width: 100%; }' +
    '#controls-panel td { padding: 2px 6px; vertical-align: middle; }' +
    '#controls-panel td.keys, #controls-panel td.buttons { min-width: 7em; }' +
    '#help #controls-panel button.change { font-size: 14px; padding: 2px 10px; min-height: 32px; }' +
    '#controls-panel h2 { font-size: 17px; margin: 16px 0 4px; }' +
    '#controls-panel .waiting { color: #fff0a0; }' +
    '#controls-note { color: #ffb0a0; min-height: 1.2em; }';
  document.head.appendChild(style);

  function render() {
    var rows = ACTIONS.map(function (a) {
      var keysWait = waiting && waiting.kind === 'keys' && waiting.action === a;
      var padWait = waiting && waiting.kind === 'pad' && waiting.action === a;
      return '<tr data-action="' + a.name + '"><td>' + a.what + '</td>' +
        '<td class="keys' + (keysWait ? ' waiting' : '') + '">' +
        (keysWait ? 'press a key&hellip;' : map.keys[a.name].map(keyName).join(', ')) + '</td>' +
        '<td><button type="button" class="change" data-kind="keys">change</button></td>' +
        '<td class="buttons' + (padWait ? ' waiting' : '') + '">' +
        (padWait ? 'press a button&hellip;' : map.pad[a.name].map(padName).join(', ')) + '</td>' +
        '<td><button type="button" class="change" data-kind="pad">change</button></td></tr>';
    }).join('');
    panel.innerHTML = '<h2>Your controls</h2>' +
      '<table><tr><th>what</th><th colspan="2">keyboard</th><th colspan="2">gamepad</th></tr>' + rows +
      '</table><p id="controls-note" role="status">' + note + '</p>' +
      '<p><button type="button" id="controls-reset">reset to defaults</button> ' +
      'Escape keeps an action as it is. The touch controls stay as they are.</p>';
  }
  function stopWaiting() {
    waiting = null;
    render();
  }
  function takeKey(event) {
    var code = event.code;
    if (code === 'Escape') {
      note = '';
      return stopWaiting();
    }
    if (waiting.kind === 'pad')
      return;  // a gamepad's button is asked for
    var other = keyOwner(code);
    if (PAGE_KEYS.indexOf(code) >= 0) {
      note = keyName(code) + ' is the page\'s own (' + (code === 'KeyF' ? 'fullscreen' : 'this help') +
        '): press another key, or Escape.';
    } else if (!/^[A-Za-z0-9]{1,24}$/.test(code)) {
      note = 'That key has no name the page can keep: press another key, or Escape.';
    } else if (other && other !== waiting.action) {
      note = keyName(code) + ' is already for "' + other.what + '": press another key, or Escape.';
    } else {
      map.keys[waiting.action.name] = [code];
      note = save() ? '' : note;
      return stopWaiting();
    }
    render();
  }
  function takePad(index, button) {
    // Held now, it presses nothing until it is let go.
    quiet[index + ':' + button] = true;
    var other = padOwner(button);
    if (other && other !== waiting.action) {
      note = padName(button) + ' is already for "' + other.what + '": press another button, or Escape.';
      render();
      return;
    }
    map.pad[waiting.action.name] = [button];
    note = save() ? '' : note;
    stopWaiting();
  }
  // While a gamepad button is asked for: the first button pressed that
  // was not held when the question began.
  function watchForButton() {
    if (!waiting || waiting.kind !== 'pad' || !realPads)
      return;
    var pads = realPads();
    for (var i = 0; i < pads.length; ++i) {
      var pad = pads[i];
      if (!pad || pad.mapping !== 'standard')
        continue;
      for (var b = 0; b < pad.buttons.length; ++b) {
        var down = pad.buttons[b].pressed;
        if (down && !waiting.pressed[i + ':' + b])
          return takePad(pad.index, b);
        if (!down)
          delete waiting.pressed[i + ':' + b];
      }
    }
    requestAnimationFrame(watchForButton);
  }
  panel.addEventListener('click', function (event) {
    var button = event.target.closest ? event.target.closest('button') : null;
    if (!button)
      return;
    button.blur();
    note = '';
    if (button.id === 'controls-reset') {
      waiting = null;
      map = defaults();
      held = {};
      try {
        localStorage.removeItem(STORE);
      } catch (e) {}
      return render();
    }
    var row = button.closest('tr');
    var action = ACTIONS.filter(function (a) { return a.name === row.dataset.action; })[0];
    waiting = { kind: button.dataset.kind, action: action, pressed: {} };
    if (waiting.kind === 'pad' && realPads) {
      var pads = realPads();
      for (var i = 0; i < pads.length; ++i)
        for (var b = 0; pads[i] && b < pads[i].buttons.length; ++b)
          if (pads[i].buttons[b].pressed)
            waiting.pressed[i + ':' + b] = true;
      requestAnimationFrame(watchForButton);
    }
    render();
  });
  // Another tab of the page changed them: the same here.
  window.addEventListener('storage', function (event) {
    if (event.key === STORE || event.key === null) {
      map = load();
      held = {};
      render();
    }
  });

  var help = document.getElementById('help');
  var sheet = help && help.querySelector('.sheet');
  if (sheet) {
    var close = document.getElementById('help-close');
    sheet.insertBefore(panel, close ? close.closest('p') : null);
    // A question left open when the help closes is dropped.
    new MutationObserver(function () {
      if (help.hidden && waiting)
        stopWaiting();
    }).observe(help, { attributes: true, attributeFilter: ['hidden'] });
  }
  render();

  window.gaprunnerControls = {
    map: function () { return JSON.parse(JSON.stringify(map)); },
    defaults: defaults,
  };
})();
