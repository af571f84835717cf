import QtQuick

FlatButtonSkin {
    upStops: ["#F4F4F4", "#E8E8E8", "#D9D9D9", "#CFCFCF"]
    overStops: ["#CCCCCC", "#CCCCCC", "#BBBBBB", "#BBBBBB"]
    downStops: ["#777777", "#777777", "#777777", "#777777"]
    edgeColor: "#9E9E9E"
    labelColor: skinState === "down" ? "white" : "#263238"
}
