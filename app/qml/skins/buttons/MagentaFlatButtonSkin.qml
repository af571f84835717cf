import QtQuick

FlatButtonSkin {
    minimumWidth: 64
    upStops: ["#E0309F", "#D41D93", "#C4007F", "#B50074"]
    overStops: ["#BB0077", "#BB0077", "#BB0077", "#BB0077"]
    downStops: ["#BB0077", "#BB0077", "#BB0077", "#BB0077"]
    edgeColor: "#66003F"
}
