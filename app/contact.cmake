# The contact screen, added to korvane_app.

# What each action asks of the phone is plain C++ over the engine's texts and settings.
add_library(korvane_contact STATIC contact/contactrequest.cpp)
target_include_directories(korvane_contact PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/contact)
target_link_libraries(korvane_contact PUBLIC korvane_engine)
target_compile_options(korvane_contact PRIVATE -Wall -Wextra -Wpedantic)
target_link_libraries(korvane_app PUBLIC korvane_contact)

target_sources(korvane_app PRIVATE
    contact/contactactions.h contact/contactactions.cpp
)

qt_target_qml_sources(korvane_app
    RESOURCES
        assets/skins/contactPhone.svg
        assets/skins/contactSms.svg
        assets/skins/contactTwitter.svg
        assets/skins/contactFacebook.svg
        assets/skins/contactEmail.svg
        assets/skins/contactWeb.svg
        assets/skins/contactShare.svg
)
