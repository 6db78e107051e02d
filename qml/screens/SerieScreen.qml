import Kolmira

// Until this section is built: its title and a way back.
PlaceholderPage {
    objectName: "SerieScreen"
    title: "SERIE"
}
