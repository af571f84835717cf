# The window: the three tabs and the splash over them.
# Listed here, beside them; app/CMakeLists.txt puts them in the Korvane.App module.
list(APPEND korvane_qml_files
    qml/AppWindow.qml
)
