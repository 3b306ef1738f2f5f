#pragma once
// The encryption of database pages done with each key's cipher and MAC states made once,
// instead of once a page.
//
// Why: the encryption library's own page functions set up a cipher context and an HMAC
// context through the crypto library's provider layer for every page (allocations, a key
// schedule, lookups and shared locks), and take one global lock around every random IV.
// That set-up, not the encryption, was most of the cost of storing an imported photograph
// (about 900 pages) and of reading a project's previews.
//
// The pages are the same either way: AES-256-CBC with a fresh random IV for every page
// written, HMAC-SHA1 over the page and its number. Files written with either set of
// functions open with the other.
//
// The first Install says in the log which functions the run's handles use (and why the
// library's own, when those).
//
// Threads: any thread. Each thread keeps the states of the few keys it used last; they are
// wiped when they give way to another key and when the thread ends.

class PageCipher {
 public:
  // Makes every database handle opened afterwards use these page functions. Only the first
  // call does anything; with a library whose page functions this does not know, nothing
  // changes.
  static void Install();

  // Whether handles opened now use these page functions.
  static bool Installed();

  // Makes handles opened afterwards use the library's own page functions again, so tests can
  // write a file one way and read it the other.
  static void UseLibrarysOwn();
};
