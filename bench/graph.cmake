# Build time of the engine against a plain transcription of it.
add_library(graph_baseline STATIC baseline/BaselineGraph.cpp baseline/BaselineGraph.h)
target_include_directories(graph_baseline PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/baseline)
target_link_libraries(graph_baseline PRIVATE cc_warnings)

add_executable(graph_bench graph_bench.cpp)
target_link_libraries(graph_bench PRIVATE graph graph_baseline benchmark::benchmark cc_warnings)
