// Linked into carrom.js ahead of the game (--pre-js): the profile folder /profile is an IndexedDB file system,
// loaded before main runs, so the store opens on the player's saved profile. Module.carromSaveProfile writes the
// folder back; the game calls it after every committed change. Writes never overlap: one asked for while
// another is under way follows it, so the last change always reaches IndexedDB.
// IndexedDB writes finish later, and a reload or a closed tab drops one still under way. So each save first
// copies the folder's files into localStorage, whose writes are done when the call returns, and drops that copy
// once IndexedDB has the same; a start that finds the copy puts it back, since it is newer than IndexedDB's.
Module.preRun = [].concat(Module.preRun || [], () => {
  const STORAGE_REFUSED = "This browser does not let the game keep its data, so coins and settings will not " +
                          "be saved. Allow this site to store data, or leave private browsing, and reload.";
  let refused = false;
  function tell(error) {
    console.warn("profile storage:", error);
    if (refused) return;
    refused = true;
    if (Module.carromError) Module.carromError(STORAGE_REFUSED);
  }
  FS.mkdir("/profile");
  try {
    FS.mount(IDBFS, {}, "/profile");
  } catch (e) {
    tell(e);
    return;
  }
  const PENDING = "carrom-profile-pending";
  function keepPending() {
    try {
      const files = {};
      for (const name of FS.readdir("/profile")) {
        const file = "/profile/" + name;
        if (!FS.isFile(FS.stat(file).mode)) continue;
        const bytes = FS.readFile(file);
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        files[name] = btoa(text);
      }
      localStorage.setItem(PENDING, JSON.stringify(files));
      return true;
    } catch (e) {
      console.warn("profile copy:", e);  // full or refused: IndexedDB alone keeps it
      return false;
    }
  }
  function restorePending() {
    let files;
    try {
      files = JSON.parse(localStorage.getItem(PENDING) || "null");
    } catch (e) {
      return false;  // refused, or not ours
    }
    if (!files) return false;
    try {
      for (const name of Object.keys(files))
        FS.writeFile("/profile/" + name, Uint8Array.from(atob(files[name]), (c) => c.charCodeAt(0)));
    } catch (e) {
      tell(e);
      return false;
    }
    return true;
  }

  addRunDependency("profile");
  try {
    FS.syncfs(true, (error) => {
      if (error) tell(error);
      // The last save did not reach IndexedDB: its copy is the profile, written back at once.
      if (restorePending()) Module.carromSaveProfile();
      removeRunDependency("profile");
    });
  } catch (e) {
    tell(e);
    removeRunDependency("profile");
  }

  let saving = false, again = false;
  function write() {
    saving = true;
    FS.syncfs(false, (error) => {
      saving = false;
      if (error) tell(error);
      if (again) {
        again = false;
        write();
      } else if (!error) {
        try {
          localStorage.removeItem(PENDING);  // IndexedDB holds the newest profile
        } catch (e) {
          console.warn("profile copy:", e);
        }
      }
    });
  }
  Module.carromSaveProfile = () => {
    keepPending();
    if (saving) {
      again = true;
      return;
    }
    write();
  };
});
