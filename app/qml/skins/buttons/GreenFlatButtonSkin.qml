import QtQuick

FlatButtonSkin {
    upStops: ["#2E9E3A", "#21902D", "#0B7A1A", "#006B10"]
    overStops: ["#007700", "#007700", "#004400", "#004400"]
    downStops: ["#007700", "#007700", "#007700", "#007700"]
    edgeColor: "#003300"
}
