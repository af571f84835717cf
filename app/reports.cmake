# Reports, the share sheet layer and the enquiry sender, added to korvane_app.
target_sources(korvane_app PRIVATE
    platform/platform.h
    platform/desktopplatform.h platform/desktopplatform.cpp
    platform/recordingplatform.h platform/recordingplatform.cpp
    enquiry/enquirysender.h enquiry/enquirysender.cpp
)
target_include_directories(korvane_app PUBLIC
    ${CMAKE_CURRENT_SOURCE_DIR}/platform
    ${CMAKE_CURRENT_SOURCE_DIR}/enquiry
)
qt_target_qml_sources(korvane_app
    QML_FILES
        qml/views/Bill.qml
        qml/views/Costs.qml
        qml/comp/EmailPanel.qml
        qml/comp/ShareSheet.qml
        qml/comp/StageChart.qml
        qml/comp/StageGroup.qml
    RESOURCES
        assets/reports/bill-banner.svg
        assets/reports/costs-banner.svg
)
