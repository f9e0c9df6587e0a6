# Builds a small tree with includes against the layer order beside allowed
# ones and runs CheckLayers.cmake on it: it must fail and name exactly the
# offending files and includes.
#   cmake -DFIXTURE=<empty folder to use> -P CheckLayersSelfTest.cmake
file(REMOVE_RECURSE "${FIXTURE}")
file(WRITE "${FIXTURE}/platform/core/Low.h" "#include \"platform/core/Math.h\"\n#include \"content/Game.h\"\n")
file(WRITE "${FIXTURE}/Scripts/Slice/Cut.cpp" "#include \"Quendrix/Scripts/Core/TheTime.h\"\n  #  include \"app/Main.h\"\n")
file(WRITE "${FIXTURE}/tests/platform/core/LowTest.cpp"
     "#include \"tests/support/HeadlessWorld.h\"\n#include \"tests/Scripts/Slice/SliceTestWorld.h\"\n")
file(WRITE "${FIXTURE}/tests/integration/PlayTest.cpp" "#include \"content/Game.h\"\n#include \"app/Main.h\"\n")
file(WRITE "${FIXTURE}/tools/gen/Main.cpp"
     "#include \"tools/canvas/Canvas.h\"\n#include \"platform/core/Math.h\"\n#include \"Quendrix/Scripts/Core/TheTime.h\"\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${FIXTURE} -P "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(out "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with upward includes:\n${out}")
endif()
foreach(expected "platform/core/Low.h: includes \"content/Game.h\"" "Scripts/Slice/Cut.cpp: includes \"app/Main.h\""
        "tests/platform/core/LowTest.cpp: includes \"tests/Scripts/Slice/SliceTestWorld.h\""
        "tools/gen/Main.cpp: includes \"Quendrix/Scripts/Core/TheTime.h\"")
  string(FIND "${out}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check did not name ${expected}:\n${out}")
  endif()
endforeach()
string(REGEX MATCHALL "from a layer above" named "${out}")
list(LENGTH named count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "the check named ${count} includes where 4 break the order:\n${out}")
endif()
