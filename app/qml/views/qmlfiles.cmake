# The screens, each pushed or shown as a whole; every one is a …View.
# Listed here, beside them; app/CMakeLists.txt puts them in the Korvane.App module.
list(APPEND korvane_qml_files
    qml/views/HomeView.qml
    qml/views/SelectView.qml
    qml/views/PricesView.qml
    qml/views/HistoryView.qml
    qml/views/ContactView.qml
    qml/views/BillView.qml
    qml/views/CostsView.qml
    qml/views/CompareView.qml
    qml/views/FullBillView.qml
    qml/views/ExplainView.qml
)
