/* Preloaded into the sanitizer build's test runs. Graphics and audio drivers
 * are loaded with dlopen and unloaded at exit, before LeakSanitizer looks:
 * their allocations would then be reported from "<unknown module>", which no
 * suppression can name. Keeping every library loaded lets the suppressions
 * name the driver that leaks, and nothing else is hidden. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
