# Warnings for the project's own targets: glenrow_warnings(<target>)
function(glenrow_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
