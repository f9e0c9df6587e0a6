# Fails when a source includes a layer above its own. The layers, lowest
# first: platform <- Quendrix <- Scripts <- content <- app. tools/ may use
# only the engine (platform). A test folder tests/<layer>/ may include its
# layer and those below; tests/support/ only the engine; tests/integration/
# and tests/replays/ anything. Test folders count as their layer, so a test
# of the engine cannot reach a game fixture either.
#
#   cmake -DROOT=<source tree> -P CheckLayers.cmake
# Prints a line for every offending include, naming the file and the include.
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: pass -DROOT=<source tree>")
endif()

set(layers platform Quendrix Scripts content app)

# The rank of the layer an include path or a source path (relative to the root) belongs to; -1 when none.
function(layer_rank path out)
  set(rank -1)
  if(path MATCHES "^tests/(support)/")
    set(rank 0)
  elseif(path MATCHES "^tests/(integration|replays)/")
    set(rank 4)
  elseif(path MATCHES "^tests/([A-Za-z]+)/")
    list(FIND layers "${CMAKE_MATCH_1}" rank)
  elseif(path MATCHES "^tools/")
    set(rank 0)
  elseif(path MATCHES "^([A-Za-z]+)/")
    list(FIND layers "${CMAKE_MATCH_1}" rank)
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

set(checked "")
foreach(top platform Quendrix Scripts content app tools tests)
  file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.hpp" "${ROOT}/${top}/*.cpp"
       "${ROOT}/${top}/*.c")
  list(APPEND checked ${found})
endforeach()

set(faults 0)
foreach(source ${checked})
  layer_rank("${source}" allowed)
  if(allowed LESS 0)
    continue()
  endif()
  file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    # tools/ may include tools/ (its own shared pieces) beside the engine.
    if(source MATCHES "^tools/" AND included MATCHES "^tools/")
      continue()
    endif()
    layer_rank("${included}" rank)
    if(rank GREATER allowed)
      message("${source}: includes \"${included}\" from a layer above its own")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH checked files)
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the layer order in ${files} files")
endif()
message("${files} files include only their own layer and those below")
