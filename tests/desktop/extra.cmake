# The desktop host's logic lives in the orchardpop_desktop library.
if(TARGET orchardpop_desktop)
  target_link_libraries(test_${area} PRIVATE orchardpop_desktop)
endif()
# The kill-and-restart test runs the desktop program itself.
if(TARGET orchardpop_program)
  add_dependencies(test_${area} orchardpop_program)
endif()
