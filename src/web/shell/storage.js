// The app's storage in the browser: preferences and the notification centre's records in
// IndexedDB. Every write goes first to a synchronous journal (localStorage), so a save that
// returned survives a reload or a closed tab even before IndexedDB finishes; the journal is
// replayed into IndexedDB at the next start and cleared once IndexedDB holds it.
"use strict";

const LexiboStorage = (() => {
  const DB = "lexibo";
  const PREFS = "prefs";
  const RECORDS = "records";
  const JOURNAL = "lexibo.journal";
  let db = null;
  let prefs = {};
  let notifications = "{}";
  let pending = 0;

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  function done(tx) {
    return new Promise((resolve, reject) => {
      tx.oncomplete = () => resolve();
      tx.onabort = tx.onerror = () => reject(tx.error);
    });
  }

  function readJournal() {
    try {
      return JSON.parse(localStorage.getItem(JOURNAL) || "[]");
    } catch (e) {
      console.error("lexibo: the storage journal is unreadable; ignoring it", e);
      return [];
    }
  }

  function apply(target, entry) {
    if (entry.kind === "prefs") {
      if (entry.changes.clear) for (const key of Object.keys(target.prefs)) delete target.prefs[key];
      for (const [key, value] of Object.entries(entry.changes.values)) {
        if (value === null) delete target.prefs[key];
        else target.prefs[key] = value;
      }
    } else if (entry.kind === "notifications") {
      target.notifications = entry.records;
    }
  }

  // Writes the whole state to IndexedDB in one transaction.
  async function persist(state) {
    const tx = db.transaction([PREFS, RECORDS], "readwrite");
    const store = tx.objectStore(PREFS);
    store.clear();
    for (const [key, value] of Object.entries(state.prefs)) store.put(value, key);
    tx.objectStore(RECORDS).put(state.notifications, "notifications");
    await done(tx);
  }

  async function open() {
    const r = indexedDB.open(DB, 1);
    r.onupgradeneeded = () => {
      r.result.createObjectStore(PREFS);
      r.result.createObjectStore(RECORDS);
    };
    db = await request(r);
    const tx = db.transaction([PREFS, RECORDS], "readonly");
    const store = tx.objectStore(PREFS);
    const keys = await request(store.getAllKeys());
    const values = await request(store.getAll());
    const stored = await request(tx.objectStore(RECORDS).get("notifications"));
    prefs = {};
    keys.forEach((key, i) => { prefs[key] = values[i]; });
    notifications = typeof stored === "string" ? stored : "{}";
    const journal = readJournal();
    if (journal.length) {
      const state = { prefs, notifications };
      for (const entry of journal) apply(state, entry);
      notifications = state.notifications;
      await persist(state);
      localStorage.removeItem(JOURNAL);
    }
  }

  // Appends to the journal (synchronous, durable when it returns), then to IndexedDB.
  function write(entry) {
    try {
      const journal = readJournal();
      journal.push(entry);
      localStorage.setItem(JOURNAL, JSON.stringify(journal));
    } catch (e) {
      console.error("lexibo: cannot write the storage journal", e);
      return false;
    }
    const state = { prefs, notifications };
    apply(state, entry);
    notifications = state.notifications;
    ++pending;
    persist({ prefs: { ...prefs }, notifications }).then(() => {
      // Only once nothing newer is on its way does IndexedDB hold all the journal says.
      if (--pending === 0) localStorage.removeItem(JOURNAL);
    }).catch((e) => {
      --pending;
      console.error("lexibo: IndexedDB did not take a write (kept in the journal)", e);
    });
    return true;
  }

  return {
    open,
    loadPreferences: () => JSON.stringify(prefs),
    writePreferences: (changes) => write({ kind: "prefs", changes: JSON.parse(changes) }),
    loadNotifications: () => notifications,
    saveNotifications: (records) => {
      const ok = write({ kind: "notifications", records });
      if (ok) LexiboNotifications.show(records);
      return ok;
    },
    // Resolves once IndexedDB holds every write made so far.
    settled: async () => { while (pending > 0) await new Promise((r) => setTimeout(r, 10)); },
  };
})();

// Scheduled notifications shown through the browser's Notification API while the page is open,
// when the user allowed it; otherwise only listed (window.lexiboNotifications).
const LexiboNotifications = (() => {
  const timers = new Map();
  let listed = [];
  function show(records) {
    let parsed;
    try { parsed = JSON.parse(records); } catch (e) { return; }
    listed = Array.isArray(parsed.notifications) ? parsed.notifications : [];
    window.lexiboNotifications = listed;
    for (const timer of timers.values()) clearTimeout(timer);
    timers.clear();
    if (!("Notification" in window) || Notification.permission !== "granted") return;
    const now = Date.now();
    for (const n of listed) {
      const delay = n.time * 1000 - now;
      // Timers hold only while the page is open; the longest one a browser keeps is ~24 days.
      if (delay <= 0 || delay > 2147483647) continue;
      timers.set(n.id, setTimeout(() => new Notification(n.title, { body: n.body, icon: "icons/icon-192.png" }), delay));
    }
  }
  return { show, list: () => listed };
})();
