# add_widget_test(LAYER NAME LIBRARIES lib...): the QtTest executable NAME_tests
# from NAME_test.cpp, registered as LAYER_NAME on the offscreen platform with the
# label "widget". The target strofiki_widget_tests builds all of them, which is
# what the sanitizer build of the widget layers runs.
include_guard(GLOBAL)
add_custom_target(strofiki_widget_tests)

function(add_widget_test layer name)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LIBRARIES")
    add_executable(${name}_tests ${name}_test.cpp ${arg_SOURCES})
    set_target_properties(${name}_tests PROPERTIES AUTOMOC ON)
    target_link_libraries(${name}_tests PRIVATE ${arg_LIBRARIES} strofiki_platform_fakes Qt6::Test strofiki_warnings)
    target_compile_definitions(${name}_tests PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
    add_dependencies(strofiki_widget_tests ${name}_tests)
    add_test(NAME ${layer}_${name} COMMAND ${name}_tests)
    set_tests_properties(${layer}_${name} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen LABELS widget)
endfunction()
