# The parts the screens are made of: rows, sheets, charts, headers and texts.
# Listed here, beside them; app/CMakeLists.txt puts them in the Korvane.App module.
list(APPEND korvane_qml_files
    qml/components/Room.qml
    qml/components/EmailPanel.qml
    qml/components/SizeCheck.qml
    qml/components/ShareSheet.qml
    qml/components/FileShareSheet.qml
    qml/components/SaveFileSharing.qml
    qml/components/SaveFileDialog.qml
    qml/components/HelpSheet.qml
    qml/components/ReplaceSaveDialog.qml
    qml/components/DamagedFileDialog.qml
    qml/components/ClearedOffer.qml
    qml/components/ReopenChoice.qml
    qml/components/StageChart.qml
    qml/components/StageGroup.qml
    qml/components/EstimateListRenderer.qml
    qml/components/EstimateListText.qml
    qml/components/ScreenHeader.qml
    qml/components/HeaderButton.qml
    qml/components/ReportPage.qml
    qml/components/FocusFlickable.qml
    qml/components/SplashScreen.qml
    qml/components/StatusText.qml
    qml/components/HousePlan.qml
    qml/components/HomeClearAndLoad.qml
)
