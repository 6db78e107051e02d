import QtQuick
import QtQuick.Controls
import Kolmira

// What an account without premium sees instead of a stream: where to renew. "OK", a click
// beside it or Back closes it; the user stays on the screen that asked.
MessageDialog {
    objectName: "premiumDialog"
    title: "Premium User သီးသန့်"
    text: "Premium User များသာ အသုံးပြုနိုင်ပါသည်။ Premium သက်တမ်းတိုးရန် ဖုန်းဆော့ဝဲမှ လည်း သက်တမ်းတိုးနိုင်ပါသည်။ Viber No. 09420135786 သို့လည်းဆက်သွယ်နိုင်ပါသည်။"
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
}
