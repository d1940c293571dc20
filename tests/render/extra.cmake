# Render tests draw real frames through the desktop host's GL surface.
if(TARGET orchardpop_desktop)
  target_link_libraries(test_${area} PRIVATE orchardpop_desktop)
endif()
