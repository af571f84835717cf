# Saved estimates: the saves folder behind the History singleton, the list row and the pictures
# of the saved-estimates screen.
target_sources(korvane_app PRIVATE
    storage/historyfolder.h storage/historyfolder.cpp
    storage/history.h storage/history.cpp)
qt_target_qml_sources(korvane_app
    QML_FILES
        qml/comp/EstimateListRenderer.qml
    RESOURCES
        assets/icons/user-files-64.png
        assets/icons/next.png
        assets/icons/history-banner.svg)
# The generated QML type registration includes history.h by its bare name.
target_include_directories(korvane_app PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/storage)
