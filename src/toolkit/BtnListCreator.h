#pragma once
// Turns a list of models into a list of row buttons under one container: rows are reused,
// rows still missing are made one per frame, and nothing is destroyed.
//
//   class ItemList : public BtnListCreator<ItemRow, ItemAttr*> {
//   protected:
//       void SetBtn(ItemRow* row, ItemAttr* const& item) override { row->Show(item); }  // shows it
//       void OnClick(ItemRow* row) override { Select(row); }
//   };
//   list->btnContainer = content;  list->btnTemplate = itemRowPrefab;
//   list->SetModelList(items);  list->UpdateBtns();
//
// What a row type needs: it is a Component on the root of btnTemplate, and it has
//   void BindClick(std::function<void()> onClick)
// which calls onClick on every click of its button for as long as the row lives.
// Main thread only.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace ad {

template <class TBtn>
concept ListRowButton = std::is_base_of_v<Component, TBtn> && requires(TBtn& row, std::function<void()> fn) {
    row.BindClick(std::move(fn));
};

class CreatorBase : public Component {};

template <ListRowButton TBtn, class TModel>
class BtnListCreator : public CreatorBase {
  public:
    NodeRef btnContainer;
    Prefab btnTemplate;
    std::vector<Ref<TBtn>> btnList;  // weak: rows go with their container
    std::vector<TModel>* modelList = nullptr;
    std::function<void()> OnUpdateDone;

    void SetModelList(std::vector<TModel>& list) { modelList = &list; }
    void InsertModelToList(TModel model, int index) {
        if (!modelList) return;
        const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(modelList->size())));
        modelList->insert(modelList->begin() + static_cast<std::ptrdiff_t>(at), std::move(model));
    }

    // Ends a pass under way where it stands and starts a new one; rows that exist are
    // refilled at once, each missing row costs one frame.
    void UpdateBtns() {
        StopAllRoutines();
        StartRoutine(BuildPass());
    }

  protected:
    // Fills one row from its model and shows it.
    virtual void SetBtn(TBtn* btn, const TModel& model) = 0;
    virtual void OnClick(TBtn* btn) = 0;

    // Makes one row, hidden, at the container's origin; false when it could not.
    bool CreateBtn() {
        Node* container = btnContainer.get();
        if (!container) {
            log::Error("BtnListCreator: no btnContainer on " + node()->Path());
            return false;
        }
        Node* copy = Instantiate(btnTemplate, *container);
        if (!copy) return false;
        TBtn* row = copy->GetComponent<TBtn>();
        if (!row) {
            log::Error("BtnListCreator: the row template " + copy->name() + " has no row component");
            Destroy(copy);
            return false;
        }
        copy->rect().anchoredPosition = {0.0f, 0.0f};
        copy->SetActive(false);
        Ref<BtnListCreator> self(this);
        Ref<TBtn> rowRef(row);
        row->BindClick([self, rowRef] {
            if (BtnListCreator* c = self.get())
                if (TBtn* r = rowRef.get()) c->OnClick(r);
        });
        btnList.emplace_back(row);
        return true;
    }

  private:
    Routine BuildPass() {
        for (const Ref<TBtn>& r : btnList)
            if (TBtn* row = r.get()) row->node()->SetActive(false);
        for (std::size_t i = 0; modelList && i < modelList->size(); ++i) {
            if (i >= btnList.size()) {
                if (!CreateBtn()) co_return;
                co_await NextFrame();
                // The list may have shrunk (or gone) while this pass waited.
                if (!modelList || i >= modelList->size()) break;
            }
            if (TBtn* row = btnList[i].get()) SetBtn(row, (*modelList)[i]);
        }
        if (OnUpdateDone) OnUpdateDone();
    }
};

}  // namespace ad
