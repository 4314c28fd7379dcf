// Linked into the executables of sanitizer builds only. LeakSanitizer names the library a
// leak comes from only while that library is loaded, and SDL unloads the GL driver when a
// window closes: the driver's own leaks would then read "<unknown module>", which no
// suppression can name. So the GL and EGL driver libraries stay loaded until exit; every
// other library is closed as asked.
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <initializer_list>

namespace {

bool IsGlDriver(const char* path) {
  for (const char* name : {"libEGL", "libGL", "_dri.so"})
    if (std::strstr(path, name)) return true;
  return false;
}

}  // namespace

extern "C" int dlclose(void* handle) {
  using Close = int (*)(void*);
  static const Close next = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && IsGlDriver(map->l_name)) return 0;
  return next(handle);
}
