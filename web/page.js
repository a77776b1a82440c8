// Starts the game on its page. The address may carry the game's options
// (?arg=--seed&arg=7), a script to play (&script=URL, kept in the page's
// files as &scriptpath=NAME) and the game's working folder (&cwd=/run, where
// a script's screenshots are written); what the game
// prints is kept in window.mergeling.lines for a driver to read, and its exit
// status in window.mergeling.status once main returns.
(function () {
  "use strict";
  const params = new URLSearchParams(location.search);
  const args = params.getAll("arg");
  const script = params.get("script");
  const scriptPath = params.get("scriptpath") || "/script.txt";
  const cwd = params.get("cwd") || "/run";
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const state = (window.mergeling = { lines: [], status: undefined });

  function say(text) {
    status.textContent = text;
    status.style.display = text ? "flex" : "none";
  }
  function finish(code) {
    state.status = code;
  }

  // No context menu, selection or page gestures over the game.
  for (const type of ["contextmenu", "selectstart", "dragstart", "gesturestart"])
    document.addEventListener(type, (e) => e.preventDefault());

  // The phone's back button closes the top popup, as Escape does: a history
  // entry of our own is put back each time it is taken.
  history.pushState({ mergeling: true }, "");
  window.addEventListener("popstate", () => {
    history.pushState({ mergeling: true }, "");
    document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", code: "Escape", keyCode: 27, bubbles: true }));
  });

  window.Module = {
    canvas,
    print: (text) => {
      state.lines.push(["out", text]);
      console.log(text);
    },
    printErr: (text) => {
      state.lines.push(["err", text]);
      console.warn(text);
    },
    onAbort: (what) => {
      state.lines.push(["err", "error: the game stopped: " + what]);
      say("The game stopped. Reload the page to play again.");
      finish(134);
    },
    onRuntimeInitialized: () => {
      keepOffline();
      start().catch((e) => {
        state.lines.push(["err", "error: " + e]);
        say(String(e));
        finish(1);
      });
    },
  };

  // Hidden or going away, the game saves as a desktop window losing focus
  // does: a phone may end a background tab without another frame.
  function focus(hasFocus) {
    if (state.started) Module.ccall("mergeling_focus", null, ["number"], [hasFocus ? 1 : 0]);
  }
  document.addEventListener("visibilitychange", () => focus(document.visibilityState === "visible"));
  window.addEventListener("pagehide", () => focus(false));

  // The build is kept for starting offline (sw.js). Registered once the
  // game's files are in, so the worker's copy never races the first load.
  function keepOffline() {
    if (!("serviceWorker" in navigator)) return;
    state.worker = navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).then(
      () => "registered",
      (e) => {
        console.warn("the game cannot be kept for offline play: " + e.message);
        return "refused";
      });
  }

  // One tab plays at a time, as one process does on a desktop: the lock is
  // held while the page lives. A page just reloaded may still hold it briefly.
  function holdTabLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      const abort = new AbortController();
      const timer = setTimeout(() => abort.abort(), 2000);
      navigator.locks
        .request("mergeling", { signal: abort.signal }, () => {
          clearTimeout(timer);
          resolve(true);
          return new Promise(() => {});  // kept until the page goes away
        })
        .catch(() => resolve(false));
    });
  }

  async function start() {
    if (!(await holdTabLock())) {
      state.lines.push(["err", "error: Mergeling is already open in another tab of this browser"]);
      say("Mergeling is already open in another tab.");
      finish(1);
      return;
    }
    const argv = args.slice();
    FS.mkdirTree(cwd);
    FS.chdir(cwd);
    if (script !== null) {
      const answer = await fetch(script);
      if (!answer.ok) throw new Error("cannot read script " + script + ": " + answer.status);
      // Under the name it has outside, so the game's messages name it the same.
      const full = scriptPath.startsWith("/") ? scriptPath : cwd + "/" + scriptPath;
      FS.mkdirTree(full.substring(0, full.lastIndexOf("/")) || "/");
      FS.writeFile(full, new Uint8Array(await answer.arrayBuffer()));
      argv.push("--script", scriptPath);
    }
    say("");
    state.started = true;
    finish(Module.callMain(argv));
  }

  const loader = document.createElement("script");
  loader.src = "mergeling.js";
  loader.onerror = () => say("The game could not be loaded.");
  document.body.appendChild(loader);
})();
