#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace zelta::db {
class Query;
}

// The windows the fiscal-notes browser opens from a note, each built in a
// unit of its own: the note's detail form, the two correction-letter windows
// and the fiscal-events query. Each unit registers how its window is created;
// the browser keeps a button disabled while its window is not registered.
namespace zelta {

// The note detail form (TF_NotasFiscaisDetalhe): a record editor over the
// browser's MainTable.
class IDetalheNotaFiscal {
public:
    virtual ~IDetalheNotaFiscal() = default;
    // Edits the current row of MTable (rights, edit, modal show, save or cancel).
    virtual void AlteraRegistro(db::Query& MTable) = 0;
};

// The two correction-letter windows (manager service, fiscal components).
class IImplementsCCe {
public:
    virtual ~IImplementsCCe() = default;
    // Manages the letters of the NF-e; gives back how many letters it has.
    virtual void gerenciarCCE(int id_nota_fiscal, int& quantidade) = 0;
    // Sends the letter typed in the text dialog.
    virtual void enviarCCE(QObject* sender) = 0;
    // The CT-e letter: not sent from these windows.
    virtual void enviarCCE(double idCTeCCe, QString& vMensagem, bool& vErro) = 0;
    // Mails the current letter to the note's recipient.
    virtual void EnviarXMLCCeDestinatario(bool reenviandoEmail) = 0;
    virtual void SetParametroMensageiro(const QString& vparam) = 0;
    // "135" once the current send registered a letter, empty otherwise.
    virtual QString getcStat() const = 0;
    // Whether the letter reached at least one address.
    virtual bool getcStatusEmail() const = 0;
};

// The fiscal-events query of an NF-e; shows itself modally.
class IConsultaEventosNFe {
public:
    virtual ~IConsultaEventosNFe() = default;
    virtual void ConsultaEventosNFe(double id_nota_fiscal) = 0;
};

// A created window: the widget (an application form; nullptr when none was
// made) and the interface it offers.
template <class I>
struct JanelaCriada {
    QWidget* janela = nullptr;
    I* interface = nullptr;
};

template <class I>
using CriadorJanela = std::function<JanelaCriada<I>()>;

// Which correction-letter window: by the company's MENSAGEIRO, "M" the
// manager-service window, anything else the fiscal-components window.
enum class TJanelaCartaCorrecao { ManagerEdoc, Componente };

// Each returns the creator it replaces; an empty creator removes the registration.
CriadorJanela<IDetalheNotaFiscal> RegistraDetalheNotaFiscal(CriadorJanela<IDetalheNotaFiscal> criador);
CriadorJanela<IImplementsCCe> RegistraCartaCorrecao(TJanelaCartaCorrecao tipo, CriadorJanela<IImplementsCCe> criador);
CriadorJanela<IConsultaEventosNFe> RegistraConsultaEventosNFe(CriadorJanela<IConsultaEventosNFe> criador);

const CriadorJanela<IDetalheNotaFiscal>& CriadorDetalheNotaFiscal();
const CriadorJanela<IImplementsCCe>& CriadorCartaCorrecao(TJanelaCartaCorrecao tipo);
const CriadorJanela<IConsultaEventosNFe>& CriadorConsultaEventosNFe();

} // namespace zelta
