// page_library.js: the page's side of the web back-end (host/web/page.h),
// linked with --js-library. It owns the DOM elements of shell.html and a
// queue of input; the program takes the queue in order when it waits or
// glances. A wait is a promise resolved by the first input queued or by one
// timeout at the deadline, whichever comes first; a wait whose deadline has
// already passed still ends only after one turn of the browser's event loop,
// which is how a program that never blocks (a playback) lets the page work.
mergeInto(LibraryManager.library, {
  $kanvoPage: {
    // The kinds of input, as PageInput in page.h numbers them.
    CLICK: 1, KEY_DOWN: 2, KEY_UP: 3, COMMAND: 4, DIALOG_BUTTON: 5, DIALOG_CANCEL: 6,
    inputs: [],       // [kind, a, b, key, code], oldest first
    wake: null,       // resumes a suspended wait; null when none is pending
    timeout: null,
    turns: null,      // a MessageChannel: a message to port2 is one task on port1
    turnFor: null,    // the wake of the wait a posted turn is to end
    canvas: null,
    context: null,
    image: null,        // the canvas's whole picture, as last presented
    words: null,        // image's pixels as 32-bit words
    controlDown: false,
    dialogOpen: false,
    presented: false,   // whether anything reached the canvas yet

    latin1: function (pointer, length) {
      var text = '';
      for (var i = 0; i < length; i++) text += String.fromCharCode(HEAPU8[pointer + i]);
      return text;
    },
    // At most max - 1 Latin-1 bytes and a NUL; characters beyond Latin-1 become '?'.
    writeLatin1: function (text, pointer, max) {
      var n = Math.min(text.length, max - 1);
      for (var i = 0; i < n; i++) {
        var c = text.charCodeAt(i);
        HEAPU8[pointer + i] = c < 256 ? c : 63;
      }
      HEAPU8[pointer + n] = 0;
      return n;
    },
    queue: function (kind, a, b, key, code) {
      kanvoPage.inputs.push([kind, a, b, key || '', code || '']);
      kanvoPage.resume();
    },
    resume: function () {
      var wake = kanvoPage.wake;
      if (!wake) return;
      kanvoPage.wake = null;
      clearTimeout(kanvoPage.timeout);
      kanvoPage.timeout = null;
      kanvoPage.turnFor = null;
      wake();
    },
    // Ends the pending wait in a task of its own, after whatever the browser
    // has queued (input, a frame). Unlike a zero timeout it is never clamped
    // nor throttled in a hidden page.
    turn: function () {
      var page = kanvoPage;
      if (!page.turns) {
        page.turns = new MessageChannel();
        page.turns.port1.onmessage = function () {
          // A wait that input ended already is not the one the turn was for.
          if (page.wake !== null && page.wake === page.turnFor) page.resume();
        };
      }
      page.turnFor = page.wake;
      page.turns.port2.postMessage(null);
    },
    // A key name the program can read: one Latin-1 character, or a named
    // key; a character beyond Latin-1 is no name at all.
    keyName: function (key) {
      return key.length === 1 && key.charCodeAt(0) > 255 ? '' : key;
    },

    // "&Animate\tCtrl+A": the name with its mnemonic underlined, and the shortcut.
    menuLabel: function (element, text) {
      var tab = text.indexOf('\t');
      var name = tab < 0 ? text : text.substring(0, tab);
      var label = document.createElement('span');
      label.className = 'kanvo-label';
      for (var i = 0; i < name.length; i++) {
        var c = name[i];
        if (c === '&' && i + 1 < name.length) {
          c = name[++i];
          if (c !== '&') {
            var u = document.createElement('u');
            u.textContent = c;
            label.appendChild(u);
            continue;
          }
        }
        label.appendChild(document.createTextNode(c));
      }
      element.appendChild(label);
      if (tab >= 0) {
        var shortcut = document.createElement('span');
        shortcut.className = 'kanvo-shortcut';
        shortcut.textContent = text.substring(tab + 1);
        element.appendChild(shortcut);
      }
    },
    closeMenus: function () {
      document.querySelectorAll('.kanvo-popup').forEach(function (popup) { popup.hidden = true; });
      document.querySelectorAll('.kanvo-menu-title').forEach(function (t) { t.classList.remove('kanvo-open'); });
    },
    toggleMenu: function (title, popup) {
      var open = popup.hidden;
      kanvoPage.closeMenus();
      popup.hidden = !open;
      title.classList.toggle('kanvo-open', open);
    },

    onKey: function (event, down) {
      if (kanvoPage.dialogOpen) return;   // the dialog's own controls take it
      if (event.key === 'Control') kanvoPage.controlDown = down;
      if (down && event.key === 'Escape' && document.querySelector('.kanvo-popup:not([hidden])')) {
        event.preventDefault();
        kanvoPage.closeMenus();
        return;
      }
      // Scrolling, find, print, ... would take the key from the program.
      event.preventDefault();
      kanvoPage.queue(down ? kanvoPage.KEY_DOWN : kanvoPage.KEY_UP, 0, 0, kanvoPage.keyName(event.key), event.code);
    },
  },

  kanvo_page_start__deps: ['$kanvoPage'],
  kanvo_page_start: function () {
    var page = kanvoPage;
    page.canvas = document.getElementById('kanvo-graphics');
    // A desynchronized canvas reaches the compositor without the page's
    // paint and commit on every change; the pixels are the same.
    page.context = page.canvas.getContext('2d', {desynchronized: true});
    page.canvas.addEventListener('mousedown', function (event) {
      if (event.button !== 0) return;
      page.closeMenus();
      var box = page.canvas.getBoundingClientRect();
      var column = Math.floor((event.clientX - box.left) * page.canvas.width / box.width);
      var row = Math.floor((event.clientY - box.top) * page.canvas.height / box.height);
      if (column >= 0 && row >= 0 && column < page.canvas.width && row < page.canvas.height) page.queue(page.CLICK, column, row);
      event.preventDefault();
    });
    document.addEventListener('keydown', function (event) { page.onKey(event, true); });
    document.addEventListener('keyup', function (event) { page.onKey(event, false); });
    // Control released while the page had no focus never reaches it.
    window.addEventListener('blur', function () {
      if (!page.controlDown) return;
      page.controlDown = false;
      page.queue(page.KEY_UP, 0, 0, 'Control', 'ControlLeft');
    });
    document.addEventListener('mousedown', function (event) {
      if (!event.target.closest('#kanvo-menubar')) page.closeMenus();
    });
    var dialog = document.getElementById('kanvo-dialog');
    dialog.addEventListener('cancel', function (event) {
      event.preventDefault();   // the program closes it, or not
      page.queue(page.DIALOG_CANCEL, 0, 0);
    });
  },

  kanvo_page_present__deps: ['$kanvoPage'],
  kanvo_page_present: function (pixels, width, height, left, top, right, bottom) {
    var page = kanvoPage;
    if (page.canvas.width !== width || page.canvas.height !== height) {
      page.canvas.width = width;
      page.canvas.height = height;
    }
    var w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    // The picture is read where it lies in the program's memory; the view
    // is made again when that memory has grown (its buffer is then another)
    // or the picture has moved or changed size.
    if (!page.image || page.imageBuffer !== HEAPU8.buffer || page.imagePixels !== pixels ||
        page.image.width !== width || page.image.height !== height) {
      page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
      page.imageBuffer = HEAPU8.buffer;
      page.imagePixels = pixels;
    }
    // The whole picture is given; only the box reaches the canvas.
    page.context.putImageData(page.image, 0, 0, left, top, w, h);
    if (!page.presented) {
      page.presented = true;
      performance.mark('kanvo-first-frame');   // for measuring the load
    }
  },

  kanvo_page_title__deps: ['$kanvoPage'],
  kanvo_page_title: function (text, length) {
    var title = kanvoPage.latin1(text, length);
    document.title = title;
    var element = document.getElementById('kanvo-title');
    if (element) element.textContent = title;
  },

  kanvo_page_menu__deps: ['$kanvoPage'],
  kanvo_page_menu: function (encoding, length) {
    var page = kanvoPage;
    var bar = document.getElementById('kanvo-menubar');
    bar.textContent = '';
    var popup = null;
    page.latin1(encoding, length).split('\x1e').forEach(function (record) {
      if (record === '') return;
      var fields = record.split('\x1f');
      if (fields[0] === 'P') {
        var holder = document.createElement('div');
        holder.className = 'kanvo-menu-holder';
        var title = document.createElement('div');
        title.className = 'kanvo-menu-title';
        page.menuLabel(title, fields[1]);
        popup = document.createElement('div');
        popup.className = 'kanvo-popup';
        popup.hidden = true;
        // The first popup is the one the program's tests and users know.
        if (!document.getElementById('kanvo-menu')) {
          popup.id = 'kanvo-menu';
          title.id = 'kanvo-menu-title';
        }
        var shown = popup;
        title.addEventListener('mousedown', function (event) {
          event.preventDefault();
          page.toggleMenu(title, shown);
        });
        holder.appendChild(title);
        holder.appendChild(popup);
        bar.appendChild(holder);
        return;
      }
      if (popup === null) return;
      var flags = Number(fields[1]), id = fields[2], text = fields.slice(3).join('\x1f');
      var line = document.createElement('div');
      if (flags & 0x800) {
        line.className = 'kanvo-divider';
        popup.appendChild(line);
        return;
      }
      line.className = 'kanvo-line';
      line.setAttribute('data-command', id);
      if (flags & 0x1) line.classList.add('kanvo-grayed');
      if (flags & 0x8) line.classList.add('kanvo-checked');
      var check = document.createElement('span');
      check.className = 'kanvo-check';
      check.textContent = flags & 0x8 ? '\u2713' : '';
      line.appendChild(check);
      page.menuLabel(line, text);
      line.addEventListener('click', function () {
        if (line.classList.contains('kanvo-grayed')) return;
        page.closeMenus();
        page.queue(page.COMMAND, Number(id), 0);
      });
      popup.appendChild(line);
    });
  },

  kanvo_page_dialog_open__deps: ['$kanvoPage'],
  kanvo_page_dialog_open: function (encoding, length, width, height) {
    var page = kanvoPage;
    var dialog = document.getElementById('kanvo-dialog');
    dialog.textContent = '';
    var records = page.latin1(encoding, length).split('\x1e');
    var caption = document.createElement('div');
    caption.className = 'kanvo-dialog-title';
    caption.textContent = records[0];
    dialog.appendChild(caption);
    var client = document.createElement('form');
    client.className = 'kanvo-dialog-client';
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    dialog.appendChild(client);
    var defaultButton = null, firstEdit = null;
    records.slice(1).forEach(function (record) {
      if (record === '') return;
      var f = record.split('\x1f');
      var kind = Number(f[0]), id = Number(f[1]), isDefault = f[2] === '1';
      var text = f.slice(7).join('\x1f');
      var element;
      if (kind === 0x80) {
        element = document.createElement('button');
        element.type = 'button';
        element.textContent = text.replace(/&(.)/g, '$1');
        if (isDefault) {
          element.classList.add('kanvo-default');
          defaultButton = element;
        }
        element.addEventListener('click', function () { page.queue(page.DIALOG_BUTTON, id, 0); });
      } else if (kind === 0x81) {
        element = document.createElement('textarea');
        element.value = text;
        element.setAttribute('data-control', String(id));
        element.addEventListener('keydown', function (event) {
          // Return presses the default button; Control+Return starts a line.
          if (event.key === 'Enter' && !event.ctrlKey && defaultButton) {
            event.preventDefault();
            defaultButton.click();
          }
        });
        if (!firstEdit) firstEdit = element;
      } else if (kind === 0x82) {
        element = document.createElement('div');
        element.className = 'kanvo-static';
        element.textContent = text;
      } else {
        return;
      }
      element.id = 'kanvo-dialog-' + id;
      element.style.left = f[3] + 'px';
      element.style.top = f[4] + 'px';
      element.style.width = f[5] + 'px';
      element.style.height = f[6] + 'px';
      client.appendChild(element);
    });
    page.closeMenus();
    page.dialogOpen = true;
    dialog.showModal();
    if (firstEdit) firstEdit.focus();
  },

  kanvo_page_dialog_close__deps: ['$kanvoPage'],
  kanvo_page_dialog_close: function () {
    kanvoPage.dialogOpen = false;
    var dialog = document.getElementById('kanvo-dialog');
    if (dialog.open) dialog.close();
  },

  kanvo_page_edit_text__deps: ['$kanvoPage'],
  kanvo_page_edit_text: function (id, buffer, max) {
    var edit = document.querySelector('#kanvo-dialog [data-control="' + id + '"]');
    return kanvoPage.writeLatin1(edit ? edit.value : '', buffer, max);
  },

  kanvo_page_next_input__deps: ['$kanvoPage'],
  kanvo_page_next_input: function (fields, key, code, max) {
    var input = kanvoPage.inputs.shift();
    if (!input) return 0;
    HEAP32[fields >> 2] = input[0];
    HEAP32[(fields >> 2) + 1] = input[1];
    HEAP32[(fields >> 2) + 2] = input[2];
    kanvoPage.writeLatin1(input[3], key, max);
    kanvoPage.writeLatin1(input[4], code, max);
    return 1;
  },

  kanvo_page_wait__deps: ['$kanvoPage'],
  kanvo_page_wait: function (deadline) {
    var page = kanvoPage;
    // Every call goes through handleSleep, also the one that resumes a
    // suspended wait; input already queued wakes it at once, unsuspended.
    Asyncify.handleSleep(function (wakeUp) {
      if (page.inputs.length > 0) {
        wakeUp();
        return;
      }
      page.wake = wakeUp;
      // A timeout may fire a little early; the wait never ends before the
      // deadline, as the program would find nothing due and wait again.
      // Whole milliseconds, rounded up: a fraction would be cut off and the
      // timeout fire early, once more for each rest of a millisecond.
      var atDeadline = function () {
        var left = deadline - performance.now();
        if (left > 0) page.timeout = setTimeout(atDeadline, Math.ceil(left));
        else page.resume();
      };
      if (deadline < 0) return;
      if (deadline > performance.now()) atDeadline();
      else page.turn();
    });
  },
});
