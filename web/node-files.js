// Headless runs under node (scripts/web-test) read and write the machine's own files, as the
// native program does: the machine's file system is mounted at /host and the program starts in
// the folder node was started in, so relative names mean what they mean to the shell, and the
// program maps absolute ones under /host (see src/app/RunTap.cpp). The page in a browser has
// no such mount: its files are the packed data only.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof process !== 'object' || !process.versions || !process.versions.node) return;
  FS.mkdir('/host');
  FS.mount(NODEFS, { root: '/' }, '/host');
  FS.chdir('/host' + process.cwd());
});
