# tallyfox_version_record(<target>): places the version record (the project
# version in four parts as file and product version, translation 0409/04E4)
# in the ELF section ".tallyfox.version" of <target>, where
# platform/version/version_record.h reads it.
set(TALLYFOX_VERSION_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/version_record.cpp.in)

# tallyfox_four_part_version(<variable>): the project version in four parts
# ("0.1.0.0"), as the version records hold it.
function(tallyfox_four_part_version variable)
  foreach(part MAJOR MINOR PATCH TWEAK)
    set(value ${PROJECT_VERSION_${part}})
    if("${value}" STREQUAL "")
      set(value 0)
    endif()
    list(APPEND parts ${value})
  endforeach()
  list(JOIN parts "." version)
  set(${variable} ${version} PARENT_SCOPE)
endfunction()

function(tallyfox_version_record target)
  tallyfox_four_part_version(TALLYFOX_FOUR_PART_VERSION)
  set(TALLYFOX_VERSION_TARGET ${target})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_record.cpp)
  configure_file(${TALLYFOX_VERSION_TEMPLATE} ${source} @ONLY)
  target_sources(${target} PRIVATE ${source})
endfunction()
