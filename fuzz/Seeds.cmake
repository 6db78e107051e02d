# Seed inputs built at configure time from the stand-in service's fixtures, shaped as the
# service answers them ({"status", "message", "data"} around a record, a list or a page), so
# that every seed reaches the mappers' real paths. Written below the build folder; the
# committed seeds of fuzz/corpus/<target>/ join them.
set(fixture_dir ${PROJECT_SOURCE_DIR}/tools/content-service/fixtures)
set(kolmira_fuzz_origin "https://service.kolmira.test")

# The fixture file `name` (without .json) as JSON text, addresses made absolute.
function(kolmira_fixture out name)
  file(READ ${fixture_dir}/${name}.json text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fixture_dir}/${name}.json)
  string(REPLACE "{{origin}}" "${kolmira_fuzz_origin}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The first `count` elements of a JSON list.
function(kolmira_json_head out list count)
  string(JSON length LENGTH "${list}")
  if(length LESS count)
    set(count ${length})
  endif()
  set(head "[]")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON element GET "${list}" ${i})
      string(JSON head SET "${head}" ${i} "${element}")
    endforeach()
  endif()
  set(${out} "${head}" PARENT_SCOPE)
endfunction()

# A success answer with `payload` as "data".
function(kolmira_envelope out payload)
  set(${out} "{\"status\":\"success\",\"message\":\"ok\",\"data\":${payload}}" PARENT_SCOPE)
endfunction()

# A page of a paged list: "data" holding "data" (the first three of `list`) and the page numbers.
function(kolmira_page_envelope out list)
  kolmira_json_head(head "${list}" 3)
  kolmira_envelope(answer "{\"current_page\":1,\"last_page\":4,\"data\":${head}}")
  set(${out} "${answer}" PARENT_SCOPE)
endfunction()

# Writes one seed of `target`.
function(kolmira_fuzz_seed target name text)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/seeds/${target}/${name} "${text}")
endfunction()
