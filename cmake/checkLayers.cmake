# The program's folders are floors: a folder may include headers of its own folder and of the
# folders listed below it here, never of a folder above it. Configuring fails on the first
# include that breaks this, naming the file and the line.
#
#   include(cmake/checkLayers.cmake) then heliovista_check_layers(SOURCE_ROOT), or
#   cmake -DROOT=SOURCE_ROOT -P cmake/checkLayers.cmake
#
# Each folder's list is what it may use; the lists name only folders further up this file, so
# the folders cannot depend on each other in a circle.
set(HELIOVISTA_LAYER_core "")
set(HELIOVISTA_LAYER_sky core)
set(HELIOVISTA_LAYER_scene sky core)
set(HELIOVISTA_LAYER_pointcloud scene sky core)
set(HELIOVISTA_LAYER_measurer core)
set(HELIOVISTA_LAYER_view pointcloud scene sky measurer core)
set(HELIOVISTA_LAYER_ui view pointcloud scene sky measurer core)
set(HELIOVISTA_LAYER_app ui view pointcloud scene sky measurer core)
set(HELIOVISTA_LAYERS core sky scene pointcloud measurer view ui app)

function(heliovista_check_layers given_root)
    get_filename_component(root "${given_root}" ABSOLUTE)
    set(broken "")
    foreach(folder IN LISTS HELIOVISTA_LAYERS)
        set(allowed ${folder} ${HELIOVISTA_LAYER_${folder}})
        file(GLOB_RECURSE files "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
        foreach(file IN LISTS files)
            file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z_]+/")
            foreach(line IN LISTS includes)
                string(REGEX REPLACE "^[^\"]*\"([A-Za-z_]+)/.*$" "\\1" target "${line}")
                list(FIND HELIOVISTA_LAYERS "${target}" known)
                list(FIND allowed "${target}" permitted)
                if(known GREATER -1 AND permitted EQUAL -1)
                    file(RELATIVE_PATH shown "${root}" "${file}")
                    string(APPEND broken "\n  ${shown}: ${line}  (${folder}/ may use: ${HELIOVISTA_LAYER_${folder}})")
                endif()
            endforeach()
        endforeach()
    endforeach()
    if(broken)
        message(FATAL_ERROR "A folder includes a header of a folder above it:${broken}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED ROOT)
    heliovista_check_layers("${ROOT}")
endif()
