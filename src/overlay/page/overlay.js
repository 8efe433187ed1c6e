// qel's browser overlay: draws the keyboard from qel's own key table and lights what qel says is
// lit. No logic of the keyboard lives here: which cap is lit and what the read-out names come from
// qel, the caps' places and captions from /layout.json.
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  const token = params.get('token') || '';
  const views = ['keyboard', 'tenkey', 'compact'];
  const view = views.includes(params.get('view')) ? params.get('view') : 'keyboard';
  const withMouse = params.get('mouse') === '1';
  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));
  const scale = clamp(parseFloat(params.get('scale')) || 1, 0.25, 8);
  const historyLength = clamp(parseInt(params.get('history'), 10) || 0, 0, 50);
  const historyFadeMs = 3000;

  const scaled = document.getElementById('scaled');
  const board = document.getElementById('board');
  const strip = document.getElementById('history');
  let caps = [];
  let mouseCaps = [];
  let readout = null;
  let shift = false;

  scaled.style.transform = `scale(${scale})`;
  strip.hidden = historyLength === 0;

  function place(element, left, top, width, height) {
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
    element.style.width = `${width}px`;
    element.style.height = `${height}px`;
  }

  function makeCap(cap, left, top) {
    const element = document.createElement('div');
    element.className = cap.alignLeft ? 'cap left' : 'cap';
    element.dataset.name = cap.name;
    place(element, left + cap.left, top + cap.top, cap.width, cap.height);
    element.textContent = cap.caption;
    board.appendChild(element);
    return {cap, element};
  }

  function build(layout) {
    const blocks = layout.blocks;
    if (view === 'compact') {
      readout = document.createElement('div');
      readout.className = 'readout';
      place(readout, 0, 0, blocks.compact.width, blocks.compact.height);
      board.appendChild(readout);
      place(board, 0, 0, blocks.compact.width, blocks.compact.height);
      return;
    }
    const tenKey = view === 'tenkey';
    let width = blocks.main.width;
    for (const cap of layout.caps) {
      if (cap.block === 'main') {
        caps.push(makeCap(cap, 0, 0));
      } else if (tenKey) {
        caps.push(makeCap(cap, blocks.tenkey.left, blocks.tenkey.top));
      } else {
        caps.push(null); // keeps the indices qel sends
      }
    }
    if (tenKey) {
      width += blocks.tenkey.width;
    }
    if (withMouse) {
      mouseCaps = layout.mouseCaps.map((cap) => makeCap(cap, width, 0));
      width += blocks.mouse.width;
    }
    place(board, 0, 0, width, blocks.main.height);
  }

  function showState(state) {
    board.hidden = state.paused;
    if (state.paused) {
      strip.replaceChildren();
    }
    if (readout) {
      readout.textContent = withMouse ? state.readoutMouse : state.readout;
      return;
    }
    const lit = new Set(state.lit);
    caps.forEach((entry, index) => {
      if (entry) {
        entry.element.classList.toggle('lit', lit.has(index));
      }
    });
    const mouseLit = new Set(state.mouseLit);
    mouseCaps.forEach((entry, index) => entry.element.classList.toggle('lit', mouseLit.has(index)));
    if (state.shift !== shift) {
      shift = state.shift;
      for (const entry of caps) {
        if (entry && entry.cap.shiftCaption) {
          entry.element.textContent = shift ? entry.cap.shiftCaption : entry.cap.caption;
        }
      }
    }
  }

  function showLook(look) {
    const style = document.documentElement.style;
    style.setProperty('--held', look.held);
    style.setProperty('--resting', look.resting);
    style.setProperty('--text', look.capText);
    style.setProperty('--face', JSON.stringify(look.face));
    style.setProperty('--pixels', `${look.pixels}px`);
    style.setProperty('--readout', look.readout);
    style.setProperty('--readout-text', look.readoutText);
  }

  function showPressed(pressed) {
    if (historyLength === 0 || (pressed.mouse && !withMouse) || board.hidden) {
      return;
    }
    const entry = document.createElement('span');
    entry.className = 'pressed';
    entry.textContent = pressed.name;
    strip.appendChild(entry);
    while (strip.childElementCount > historyLength) {
      strip.firstElementChild.remove();
    }
    setTimeout(() => entry.classList.add('fading'), historyFadeMs);
    setTimeout(() => entry.remove(), historyFadeMs + 1200);
  }

  let retryMs = 250;
  function connect() {
    const socket = new WebSocket(`ws://${location.host}/events?token=${encodeURIComponent(token)}`);
    socket.onopen = () => {
      retryMs = 250;
    };
    socket.onmessage = (event) => {
      const message = JSON.parse(event.data);
      if (message.t === 'state') {
        showState(message);
      } else if (message.t === 'look') {
        showLook(message);
      } else if (message.t === 'pressed') {
        showPressed(message);
      }
    };
    socket.onclose = () => {
      // qel restarted or was closed: nothing is shown until it answers again.
      board.hidden = true;
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 5000);
    };
  }

  function load() {
    fetch(`layout.json?token=${encodeURIComponent(token)}`, {cache: 'no-store'})
      .then((response) => (response.ok ? response.json() : Promise.reject(response.status)))
      .then((layout) => {
        build(layout);
        connect();
      })
      .catch(() => {
        setTimeout(load, retryMs);
        retryMs = Math.min(retryMs * 2, 5000);
      });
  }
  load();
})();
