import QtQuick

FlatButtonSkin {
    upStops: ["#C62828", "#B71C1C", "#9A0000", "#880000"]
    overStops: ["#770000", "#770000", "#440000", "#440000"]
    downStops: ["#770000", "#770000", "#770000", "#770000"]
    edgeColor: "#330000"
}
