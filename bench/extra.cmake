# Export and start-up benchmarks, included from bench/CMakeLists.txt.
# bench_render: orvanta-render's work for every topic at every speed, PNG
# included, beside one axesBitmap copy plus one blank PNG encoding.
# bench_startup: the main window from nothing to its first drawn diagram on
# the offscreen platform, beside a bare window showing an image.
add_executable(bench_render ${CMAKE_CURRENT_LIST_DIR}/bench_render.cpp)
target_link_libraries(bench_render PRIVATE orvanta_output orvanta_qtseam benchmark::benchmark)
add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE orvanta_ui benchmark::benchmark)
# bench_export: a figure as SVG and as PDF, beside the PNG of the same figure.
add_executable(bench_export ${CMAKE_CURRENT_LIST_DIR}/bench_export.cpp)
target_link_libraries(bench_export PRIVATE orvanta_output benchmark::benchmark)
# minimal-window: the floor of the measurements of the real window under Xvfb
# (bench/window_xvfb.sh): start-up, memory, and a small repaint 20 times a second.
add_executable(minimal-window ${CMAKE_CURRENT_LIST_DIR}/minimal_window.cpp)
target_link_libraries(minimal-window PRIVATE Qt6::Widgets)
add_executable(bench_langfile ${CMAKE_CURRENT_LIST_DIR}/bench_langfile.cpp)
target_link_libraries(bench_langfile PRIVATE orvanta_core Qt6::Core benchmark::benchmark)
