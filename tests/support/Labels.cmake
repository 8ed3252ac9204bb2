# Read by CTest after the tests are discovered: labels by test-name prefix.
get_property(discovered DIRECTORY PROPERTY TESTS)
foreach(test ${discovered})
  if(test MATCHES "^AllLevels\\.")
    set_tests_properties(${test} PROPERTIES LABELS levels TIMEOUT 1800)
  elseif(test MATCHES "^Soak\\.")
    set_tests_properties(${test} PROPERTIES LABELS soak TIMEOUT 7200)
  endif()
endforeach()
