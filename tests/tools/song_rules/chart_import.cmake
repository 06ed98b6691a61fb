# Stands in for chart_import --diff LEVEL INPUT OUTPUT: copies the input and logs "chart NAME".
math(EXPR last "${CMAKE_ARGC} - 1")
math(EXPR before "${CMAKE_ARGC} - 2")
set(output "${CMAKE_ARGV${last}}")
file(COPY_FILE "${CMAKE_ARGV${before}}" "${output}")
get_filename_component(name "${output}" NAME_WE)
file(APPEND ${LOG} "chart ${name}\n")
