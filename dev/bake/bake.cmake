# Bakes each art sheet into an atlas under BAKED, and copies the fonts there.
set(BAKED ${PROJECT_BINARY_DIR}/baked)

pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
add_executable(bake_sheet dev/bake/bake_sheet.cpp)
target_link_libraries(bake_sheet PRIVATE PkgConfig::RSVG PkgConfig::PNG pugixml::pugixml fmt::fmt)
# The libraries behind it keep their caches to the end, which the leak checker would fail the build for.
target_compile_options(bake_sheet PRIVATE -fno-sanitize=all)
target_link_options(bake_sheet PRIVATE -fno-sanitize=all)

set(art ${PROJECT_SOURCE_DIR}/assets/Art)
file(GLOB sheets CONFIGURE_DEPENDS ${art}/*.svg)
foreach(sheet ${sheets})
  cmake_path(GET sheet STEM name)
  set(index ${BAKED}/Art/${name}.json)
  # The window icon is read as a plain picture.
  set(straight)
  if(name STREQUAL "app")
    set(straight --straight)
  endif()
  add_custom_command(OUTPUT ${index} COMMAND bake_sheet ${sheet} ${index} ${straight} DEPFILE ${index}.d
                     DEPENDS bake_sheet ${sheet} COMMENT "Baking ${name}.svg")
  list(APPEND atlases ${index})
endforeach()
add_custom_target(bake DEPENDS ${atlases})

find_file(ROUND_FONT Comfortaa-Bold.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/comfortaa REQUIRED)
find_file(CHINESE_FONT wqy-microhei.ttc PATHS /usr/share/fonts PATH_SUFFIXES truetype/wqy REQUIRED)
find_file(CYRILLIC_FACE Manrope-SemiBold.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/manrope REQUIRED)
configure_file(${ROUND_FONT} ${BAKED}/Fonts/round.ttf COPYONLY)
configure_file(${CHINESE_FONT} ${BAKED}/Fonts/chinese.ttc COPYONLY)
configure_file(${CYRILLIC_FACE} ${BAKED}/Fonts/cyrillic.ttf COPYONLY)
