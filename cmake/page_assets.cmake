# cmake -DFROM=DIR -DTO=DIR -P cmake/page_assets.cmake
# Copies the generated art, sounds and fonts (PNG, WAV, TTF) of a native build's assets folder into the folder
# the page packs into carrom.data, leaving out what else lives there (the generator and its build files) and the
# home-screen icons, which the page serves as files of their own.
if(NOT FROM OR NOT TO)
  message(FATAL_ERROR "usage: cmake -DFROM=DIR -DTO=DIR -P page_assets.cmake")
endif()
file(GLOB assets RELATIVE ${FROM} ${FROM}/*.png ${FROM}/*.wav ${FROM}/*.ttf)
list(FILTER assets EXCLUDE REGEX "^app_icon_")
file(REMOVE_RECURSE ${TO})
file(MAKE_DIRECTORY ${TO})
foreach(asset IN LISTS assets)
  file(COPY_FILE ${FROM}/${asset} ${TO}/${asset})
endforeach()
