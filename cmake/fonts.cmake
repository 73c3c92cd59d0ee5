# The app's three font weights are Debian's Noto Sans Arabic, copied under the
# app's font paths in the build's asset root.
set(DORVAK_FONT_DIR /usr/share/fonts/truetype/noto)
set(DORVAK_FONTS)
foreach(pair "Regular;Regular" "SemiBold;Semibold" "Bold;Bold")
  list(GET pair 0 src)
  list(GET pair 1 dst)
  set(out ${CMAKE_BINARY_DIR}/assets/fonts/Narengi-${dst}.ttf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${DORVAK_FONT_DIR}/NotoSansArabic-${src}.ttf ${out}
    DEPENDS ${DORVAK_FONT_DIR}/NotoSansArabic-${src}.ttf
    COMMENT "font Narengi-${dst}")
  list(APPEND DORVAK_FONTS ${out})
endforeach()
add_custom_target(fonts ALL DEPENDS ${DORVAK_FONTS})
add_dependencies(dorvak fonts)
