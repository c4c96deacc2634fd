// Billing window, grouping of billed loads: the checks every ticked load
// must pass, key 14 and the table the grouping window lists.
#include "billing/U_Faturamento.h"
#include "billing/GanchosFaturamento.h"
#include "billing/U_Faturamento_p.h"


#include "frame/Indisponivel.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <algorithm>
#include <map>

namespace zelta {

namespace {

CriaJanelaFaturamento criaAgrupar = nullptr;

const char* const kCamposAgrupar[] = {"SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA_ROMANEIO", "PEDIDOS",
                                      "NOTAS_FISCAIS", "PLACA_VEICULO", "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL"};

// The columns all grouped loads share, each with the message of a difference.
struct Comparacao {
    const char* coluna;
    const char* mensagem;
};
const Comparacao kComparacoes[] = {
    {"DATA_ROMANEIO", "Para continuar todos os romaneios selecionados devem ser da mesma \"Data\"."},
    {"DATA_FATURAMENTO", "Para continuar todos os romaneios selecionados devem ser da mesma \"Data Faturamento\"."},
    {"PLACA_VEICULO", "Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\"."},
    {"CODIGO_VEICULO", "Para continuar todos os romaneios selecionados devem ter o mesmo \"Veículo\"."},
    {"SEQUENCIAL_TRANSPORTADORA", "Para continuar todos os romaneios selecionados devem ser a mesma \"Transportadora\"."},
    {"CODIGO_MOTORISTA", "Para continuar todos os romaneios selecionados devem o mesmo \"Motorista\"."},
};

void aviso(const char* texto) { ui::Dialogs::messageDlg(QString::fromUtf8(texto), ui::mtWarning, ui::mbOK); }

} // namespace

void RegistraAgruparRomaneios(CriaJanelaFaturamento cria) { criaAgrupar = cria; }
bool AgruparRomaneiosInstalado() { return static_cast<bool>(criaAgrupar); }

void TF_Faturamento::b_AgruparClick(QObject*) {
    const QList<RomaneioSelecionado> marcados = RomaneiosSelecionados();
    if (marcados.isEmpty()) {
        aviso("Selecione um romaneio para continuar.");
        return;
    }
    if (!criaAgrupar) {
        AvisaIndisponivel(faturamento::TextoIndisponivel());
        return;
    }
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;

    LimpaClausulaIn(14);
    if (Q_AgruparRomaneios.fieldCount() == 0) {
        for (const char* campo : kCamposAgrupar) {
            const db::Field& origem = Q_Romaneio.fieldByName(campo);
            Q_AgruparRomaneios.addField(origem.fieldName(), origem.dataType(), db::FieldKind::Data, origem.size());
        }
    }
    Q_AgruparRomaneios.close();
    Q_AgruparRomaneios.open();

    std::map<QString, QString> referencia;
    std::map<double, QList<QVariant>> copias;
    for (const RomaneioSelecionado& r : marcados) {
        if (!Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), r.romaneio)) continue;
        auto valor = [this](const char* coluna) { return Q_Romaneio.fieldByName(coluna).asString(); };
        if (referencia.empty())
            for (const Comparacao& c : kComparacoes) referencia[QString::fromLatin1(c.coluna)] = valor(c.coluna);
        for (const Comparacao& c : kComparacoes)
            if (valor(c.coluna) != referencia[QString::fromLatin1(c.coluna)]) {
                aviso(c.mensagem);
                return;
            }
        if (valor("TIPO_ROMANEIO") != QLatin1String("I")) {
            aviso("Para continuar todos os romaneios selecionados devem estar \"Faturados\" e \"Autorizados\".");
            return;
        }
        if (!valor("ID_MDFE").trimmed().isEmpty()) {
            aviso("Para continuar nenhum romaneio selecionado pode ter MDF-e relacionado.");
            return;
        }
        if (!valor("SEQUENCIAL_ROMANEIO_MESTRE").trimmed().isEmpty()) {
            aviso("Para continuar nenhum romaneio selecionado pode ter \"Romaneio Mestre\".");
            return;
        }
        if (valor("RM").trimmed() == QLatin1String("1")) {
            aviso("Para continuar nenhum romaneio selecionado pode ser um \"Romaneio Mestre\".");
            return;
        }
        InsereClausulaIn(14, r.romaneio);
        QList<QVariant> linha;
        for (const char* campo : kCamposAgrupar) linha << Q_Romaneio.fieldByName(campo).value();
        copias[r.romaneio] = linha;
    }
    // The grouping window lists them by load.
    for (const auto& [romaneio, linha] : copias) {
        Q_AgruparRomaneios.append();
        for (int i = 0; i < linha.size(); ++i) Q_AgruparRomaneios.fieldByName(kCamposAgrupar[i]).setValue(linha[i]);
        Q_AgruparRomaneios.post();
    }
    Q_AgruparRomaneios.first();

    {
        ui::Form* agrupar = criaAgrupar(this);
        const auto libera = qScopeGuard([agrupar] { agrupar->free(); });
        agrupar->showModal();
    }
    ReabreRomaneios(0);
}

} // namespace zelta
