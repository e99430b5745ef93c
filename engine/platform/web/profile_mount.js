// Linked into carrom.js ahead of the game (--pre-js): the profile folder /profile is an IndexedDB file system,
// loaded before main runs, so the store opens on the player's saved profile. Module.carromSaveProfile writes the
// folder back; the game calls it after every committed change. Writes never overlap: one asked for while
// another is under way follows it, so the last change always reaches IndexedDB.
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
  addRunDependency("profile");
  try {
    FS.syncfs(true, (error) => {
      if (error) tell(error);
      removeRunDependency("profile");
    });
  } catch (e) {
    tell(e);
    removeRunDependency("profile");
  }

  let saving = false, again = false;
  Module.carromSaveProfile = () => {
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, (error) => {
      saving = false;
      if (error) tell(error);
      if (again) {
        again = false;
        Module.carromSaveProfile();
      }
    });
  };
});
