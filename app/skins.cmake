# The look: skins, splash screen, pictures and fonts, added to korvane_app.

# The header layout and the font renaming are plain C++, so their tests need no Qt.
add_library(korvane_theme STATIC theme/headerlayout.cpp theme/fontrename.cpp)
target_include_directories(korvane_theme PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/theme)
target_compile_features(korvane_theme PUBLIC cxx_std_20)
target_compile_options(korvane_theme PRIVATE -Wall -Wextra -Wpedantic)
target_link_libraries(korvane_app PUBLIC korvane_theme)

target_sources(korvane_app PRIVATE
    theme/theme.h theme/theme.cpp
    theme/fonts.h theme/fonts.cpp
)

qt_target_qml_sources(korvane_app
    QML_FILES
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
        qml/components/SplashScreen.qml
    RESOURCES
        assets/skins/back.svg
        assets/skins/bg.svg
        assets/skins/headerBackground.svg
        assets/skins/headerButtonDown.svg
        assets/skins/headerButtonUp.svg
        assets/skins/stripesMagenta.svg
        assets/skins/tabSelected160.svg
        assets/skins/tabSelected240.svg
        assets/skins/tabSelected320.svg
        assets/skins/tabEstimator.svg
        assets/skins/tabHistory.svg
        assets/skins/tabContact.svg
        assets/splash/splash160.svg
        assets/splash/splash240.svg
        assets/splash/splash320.svg
        assets/fonts/OpenSans-Regular.ttf
        assets/fonts/OpenSans-Bold.ttf
        assets/fonts/Roboto-Light.ttf
        assets/fonts/Roboto-LightItalic.ttf
)
