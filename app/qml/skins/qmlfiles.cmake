# The look of the controls, by the control they dress.
# Listed here, beside them; app/CMakeLists.txt puts them in the Korvane.App module.
list(APPEND korvane_qml_files
    qml/skins/SkinPicture.qml
    qml/skins/actionbar/HeaderBarSkin.qml
    qml/skins/actionbar/HeaderTitleText.qml
    qml/skins/actionbar/HeaderButtonSkin.qml
    qml/skins/actionbar/HeaderBackButtonSkin.qml
    qml/skins/actionbar/HeaderActionButtonSkin.qml
    qml/skins/navigator/TabStripSkin.qml
    qml/skins/navigator/TabStripTabSkin.qml
    qml/skins/buttons/FlatButtonSkin.qml
    qml/skins/buttons/OliveCustomSkin.qml
    qml/skins/buttons/RedFlatButtonSkin.qml
    qml/skins/buttons/GreyFlatButtonSkin.qml
    qml/skins/buttons/GreenFlatButtonSkin.qml
    qml/skins/buttons/MagentaFlatButtonSkin.qml
    qml/skins/buttons/IconCustomSkin.qml
    qml/skins/hslider/CustomHSliderSkin.qml
    qml/skins/hslider/CustomHSliderThumbSkin.qml
    qml/skins/hslider/CustomHSliderDataTip.qml
    qml/skins/backgrounds/ScreenBackgroundSkin.qml
    qml/skins/backgrounds/TitlesSkin.qml
    qml/skins/backgrounds/CallscrSkin.qml
)
