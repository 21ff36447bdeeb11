# Every library and file the build takes from the system, found once, as imported targets
# that the layers, tools and tests link.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Header-only, with the system's compiled image reader for the tests that decode pictures.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(nlohmann_json REQUIRED)
find_package(TinyGLTF REQUIRED CONFIG)
# Xlib only to replace its handler for a lost display.
find_package(X11)
if(NOT X11_FOUND)
  message(STATUS "Xlib not found: a lost display is left to Xlib's default handler")
endif()

if(GLENROW_DATA)
  find_package(Freetype REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(Threads REQUIRED)
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  find_path(DEJAVU_DIR DejaVuSans.ttf
    PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH)
endif()
if(GLENROW_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GLENROW_BENCH)
  find_package(benchmark REQUIRED)
endif()
